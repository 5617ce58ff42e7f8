/*
 * Runs one game from loading its level to its end screen. Awake reads the stored progress, Start
 * records the camera pose, and ResetGame loads the level and then starts play. The flag running_
 * ties the rest together: StartGame sets it, digging needs it, and EndGame clears it so that a
 * later outcome is ignored. EndGame is a coroutine that outlasts the call, so its last part works
 * from the engine and copied values instead of the manager. With the ready freeze on, a started
 * game stands still under a named hold on the engine's clock until a press releases it.
 */
#include "flow/GameplayManager.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "flow/HapticManager.h"
#include "flow/InputHandler.h"
#include "flow/LevelHint.h"
#include "flow/LoseScreen.h"
#include "flow/MainCharacter.h"
#include "flow/Persistence.h"
#include "flow/ReadyPrompt.h"
#include "flow/UIManager.h"
#include "flow/WinScreen.h"
#include "ground/PolygonIntersection.h"
#include "helpers/TaskUtils.h"
#include "objects/CameraController.h"
#include "objects/EffectBurst.h"
#include "objects/SoundCue.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/fields/ContentError.h"
#include "platform/fields/FieldTable.h"
#include "platform/render/Camera.h"

namespace tf {

namespace {

// The rest of a game's end, once the wait is over. Touches no manager: the manager may be
// gone by then, and the progress must still be stored.
void FinishGame(Engine& engine, bool victory, EndReason reason, int levelCount) {
    // Read before the counter moves, so it is still the number of the level just played when the
    // win screen is set up below.
    const int won = Persistence::CurrentLevel(engine);
    // At the largest int the counter stays put, since won + 1 would overflow.
    if (victory && won < std::numeric_limits<int>::max()) {
        Persistence::SetCurrentLevel(engine, won + 1);
    }
    if (UIManager* ui = UIManager::Instance(engine)) {
        if (victory) {
            if (ui->winScreen.Present()) {
                // True just for the win that completes the list: with 10 templates that is counter
                // 9, which has already moved on to 10. Wins on repeated levels, from counter 10
                // up, give false.
                ui->winScreen->SetAllLevelsDone(won == levelCount - 1);
            }
            ui->ShowWinScreen();
        } else {
            if (ui->loseScreen.Present()) {
                ui->loseScreen->SetReason(reason);
            }
            ui->ShowLoseScreen();
        }
    } else {
        Log::Warning("GameplayManager: no screen manager; the end of the game shows no screen");
    }
    // Comes after both branches, so a loss and a game without a screen manager are saved as well.
    Persistence::Save(engine);
}

}  // namespace

const FieldTable& GameplayManager::Fields() {
    using G = GameplayManager;
    // The dig settings and the level list are bound through their setters, so a value from content
    // meets the same checks as one set from code. The plain members have no check here.
    static const FieldTable table = FieldTable::Of<G>(
        Field("cameraOffset", &G::cameraOffset, TuningMark::Vector3("Camera offset")),
        Field("cameraRotation", &G::cameraRotation, TuningMark::Vector3("Camera rotation")),
        Field::Property<G>("digRadius", &G::DigRadius, &G::SetDigRadius,
                           TuningMark::Float("Dig radius")),
        Field::Property<G>("digCircleResolution", &G::DigCircleResolution,
                           &G::SetDigCircleResolution, TuningMark::Int("Dig circle resolution")),
        Field::Property<G>("levelsTemplates", &G::LevelsTemplates, &G::SetLevelsTemplates),
        Field("cameraController", &G::cameraController), Field("inputHandler", &G::inputHandler),
        Field("forceLevel", &G::forceLevel), Field("digDust", &G::digDust),
        Field("digSound", &G::digSound), Field("levelLoaded", &G::levelLoaded),
        Field("readyPrompt", &G::readyPrompt), Method("StartGame", &G::StartGame),
        Method("ResetGame", &G::ResetGame));
    return table;
}

void GameplayManager::SetDigRadius(float radius) {
    // Written so that NaN fails it too.
    if (!(radius >= MinDigRadius && radius <= MaxDigRadius)) {
        // Thrown before the assignment, so a refused radius leaves the former one in force.
        throw std::out_of_range("expected a dig radius of " + FloatText::Shortest(MinDigRadius) +
                                " to " + FloatText::Shortest(MaxDigRadius) + " world units, got " +
                                FloatText::Shortest(radius));
    }
    digRadius_ = radius;
}

void GameplayManager::SetDigCircleResolution(int sides) {
    if (sides < MinDigCircleResolution || sides > MaxDigCircleResolution) {
        throw std::out_of_range(
            "expected a dig circle of " + std::to_string(MinDigCircleResolution) + " to " +
            std::to_string(MaxDigCircleResolution) + " sides, got " + std::to_string(sides));
    }
    digCircleResolution_ = sides;
}

void GameplayManager::SetLevelsTemplates(std::vector<TemplateRef> templates) {
    if (templates.empty()) {
        throw std::invalid_argument("the game needs at least one level template");
    }
    levelsTemplates_ = std::move(templates);
}

int GameplayManager::LevelIndex(int levelNumber, int count) {
    if (count <= 0) {
        throw std::invalid_argument("no level templates to choose from");
    }
    const int index = levelNumber < 0 ? 0 : levelNumber;
    // Integer division: 5 templates give a half of 2, so the repeats use just the last two levels.
    const int half = count / 2;
    if (index < count) {
        return index;
    }
    // One template gives a half of 0, which would make the remainder below divide by zero.
    if (half == 0) {
        return 0;
    }
    // The closed form of "subtract half while past the end".
    const int firstRepeated = count - half;
    // With 10 templates, half and firstRepeated are both 5: counter 10 gives 5 + 5 % 5 = 5,
    // counter 12 gives 5 + 7 % 5 = 7, and counter 15 is back at 5.
    return firstRepeated + (index - firstRepeated) % half;
}

GameplayManager* GameplayManager::Instance(const Engine& engine) {
    return SingleInstance<GameplayManager>::Of(engine);
}

void GameplayManager::Awake() {
    SingleInstance<GameplayManager>::KeepFirst(GetEngine(), this);
    if (cameraController.Present()) {
        cam_ = Ref<Camera>(cameraController->Object().FindComponent<Camera>());
    }
    if (!cam_.Present()) {
        Log::Warning(Where() + ": no camera on the camera follow's object; touches cannot dig");
    }
    // Must be done before Start, where ResetGame picks the level from the counter.
    Persistence::Load(GetEngine());
}

void GameplayManager::Start() {
    if (cameraController.Present()) {
        // Recorded before ResetGame, because StartGame calls RestoreCamera, which writes both
        // values back to the camera. In the other order the camera would be turned to whatever the
        // fields held before.
        cameraOffset = cameraController->offset;
        cameraRotation = cameraController->GetTransform().EulerAngles();
    }
    ResetGame();
}

void GameplayManager::OnDestroy() {
    // The hold belongs to the engine's clock and not to this object; left in place, it would keep
    // time standing after the manager is gone.
    GetEngine().GetTime().Release(ReadyHold);
    SingleInstance<GameplayManager>::Forget(GetEngine(), this);
}

void GameplayManager::ResetGame() {
    // StartGame returns at once while running_ is set, so a reset during play has to clear it
    // first.
    running_ = false;
    LoadLevel(Persistence::CurrentLevel(GetEngine()));
    StartGame();
}

bool GameplayManager::MayRestart() const {
    if (running_) {
        return true;
    }
    const UIManager* ui = UIManager::Instance(GetEngine());
    if (ui == nullptr || ui->OpenScreens().empty()) {
        return false;
    }
    const ScreenController* top = ui->OpenScreens().back().Get();
    // A null pointer fails both casts, so a top screen that no longer exists also answers false.
    return dynamic_cast<const WinScreen*>(top) != nullptr ||
           dynamic_cast<const LoseScreen*>(top) != nullptr;
}

void GameplayManager::LoadLevel(int levelNumber) {
    if (currentLevel_.Present()) {
        GetScene().Destroy(*currentLevel_);
    }
    // Cleared before the new load is tried: if it fails, no ground or hint of the former level
    // remains, and presses dig nothing.
    currentLevel_.Reset();
    digPolygon_.Reset();
    hint_.clear();
    if (levelsTemplates_.empty()) {
        Log::Error(Where() + ", field \"levelsTemplates\": no level templates; no level loaded");
        // Announced on failure too, so that listeners such as GoalMarker::FindGoal let go of the
        // former level's goal.
        AnnounceLevel();
        return;
    }
    const int count = static_cast<int>(levelsTemplates_.size());
    const TemplateRef& chosen =
        levelsTemplates_[static_cast<size_t>(LevelIndex(levelNumber, count))];
    auto copy = chosen.Instantiate();
    if (!copy) {
        Log::Error(Where() + ", field \"levelsTemplates\": level \"" + chosen.Path() +
                   "\" failed to load:\n" + Describe(copy.Errors()));
        AnnounceLevel();
        return;
    }
    currentLevel_ = Ref<SceneObject>(copy.Value());
    digPolygon_ =
        Ref<PolygonIntersection>(currentLevel_->FindComponentInDescendants<PolygonIntersection>());
    // Not fatal: the level still starts, but OnPointerDown and OnDrag return before cutting.
    if (!digPolygon_.Present()) {
        Log::Warning(Where() + ": level \"" + chosen.Path() + "\" has no ground to dig");
    }
    if (const LevelHint* hint = currentLevel_->FindComponentInDescendants<LevelHint>()) {
        hint_ = hint->Text();
    }
    // Before the announcement, so listeners find the camera follow already aimed at the new
    // character.
    FollowCharacter(chosen.Path());
    AnnounceLevel();
}

void GameplayManager::AnnounceLevel() {
    // A fault in a listener must not keep the level from starting.
    try {
        levelLoaded.Invoke();
    } catch (const std::exception& error) {
        Log::Error(Where() + ", field \"levelLoaded\": a listener failed: " + error.what());
    }
}

void GameplayManager::FollowCharacter(const std::string& levelPath) {
    MainCharacter* character = currentLevel_->FindComponentInDescendants<MainCharacter>();
    // The camera follow's target is left as it was.
    if (character == nullptr) {
        Log::Warning(Where() + ": level \"" + levelPath + "\" has no main character");
        return;
    }
    if (cameraController.Present()) {
        cameraController->target = Ref<Transform>(character->GetTransform());
    }
}

void GameplayManager::StartGame() {
    if (running_) {
        return;
    }
    running_ = true;
    gameStartTime_ = static_cast<float>(GetEngine().GetTime().ScaledTime());
    RestoreCamera();
    // With the joystick off, InputHandler passes presses and drags to this manager, where they
    // dig.
    if (inputHandler.Present()) {
        inputHandler->SetUseJoystick(false);
    }
    if (forceLevel >= 0) {
        // Before the in-game screen is shown, because its label is made from this counter.
        Persistence::SetCurrentLevel(GetEngine(), forceLevel);
    }
    if (UIManager* ui = UIManager::Instance(GetEngine())) {
        ui->ShowInGameScreen();
    }
    HapticManager::OnGameStart();
    BeginReadyFreeze();
}

// Everything stands: physics, droplets, walkers, waits. The prompt is only what the player sees.
void GameplayManager::BeginReadyFreeze() {
    if (!readyFreeze_) {
        return;
    }
    // Held by name, so EndReadyFreeze must release the same name. The freeze works without a
    // prompt object.
    GetEngine().GetTime().Hold(ReadyHold);
    if (readyPrompt.Present()) {
        readyPrompt->ShowPrompt(hint_);
    }
}

bool GameplayManager::WaitingForFirstPress() const {
    // The clock's hold is itself the state; there is no separate flag that could disagree with it.
    return GetEngine().GetTime().Held(ReadyHold);
}

void GameplayManager::EndReadyFreeze() {
    // Both InputHandler::OnPressQueued and OnPointerDown may call this for the same press; the
    // second call finds no hold and does nothing.
    if (!WaitingForFirstPress()) {
        return;
    }
    GetEngine().GetTime().Release(ReadyHold);
    if (readyPrompt.Present()) {
        readyPrompt->HidePrompt();
    }
}

void GameplayManager::RestoreCamera() {
    if (!cameraController.Present()) {
        return;
    }
    cameraController->GetTransform().SetRotation(Transform::RotationFromEuler(cameraRotation));
    cameraController->offset = cameraOffset;
}

FireAndForget GameplayManager::EndGame(bool victory, Task pendingAnimations, EndReason reason) {
    if (!running_) {
        co_return;
    }
    // Cleared before the first wait, so an outcome reported while the animations still play
    // returns at the check above.
    running_ = false;
    endReason_ = reason;
    // Copied out, like the engine reference, while the manager surely exists. It may be destroyed
    // during the wait, so no member may be used after the co_await.
    const int levelCount = static_cast<int>(levelsTemplates_.size());
    Engine& engine = GetEngine();
    if (pendingAnimations.Valid()) {
        co_await pendingAnimations;
    } else {
        co_await TaskUtils::WaitForSeconds(GetEngine(), DefaultEndWait);
    }
    FinishGame(engine, victory, reason, levelCount);
}

Vec2 GameplayManager::CameraToWorld(Vec2 pos) const {
    if (!cam_.Present()) {
        throw std::logic_error(Where() + ": no camera to turn a touch into a world point");
    }
    // Digging happens in the x and y plane, so the point's world z is dropped.
    const Vec3 world = cam_->ScreenToWorldPoint(Vec3(pos, 0.0f));
    return Vec2(world.x, world.y);
}

void GameplayManager::OnPointerDown(const PointerEvent& event) {
    // Released before the checks below, so the press that ends the freeze also digs the first
    // hole.
    EndReadyFreeze();
    if (!running_ || !digPolygon_.Present()) {
        return;
    }
    const Vec2 p = CameraToWorld(event.position);
    // The next drag cuts its band back to this point.
    lastDigPos_ = p;
    digPolygon_->AddCircleHole(p, digRadius_, digCircleResolution_);
    digPolygon_->UpdateShape();
    DustAt(p);
}

void GameplayManager::OnDrag(const PointerEvent& event) {
    if (!running_ || !digPolygon_.Present()) {
        return;
    }
    const Vec2 p = CameraToWorld(event.position);
    digPolygon_->AddCircleHole(p, digRadius_, digCircleResolution_);
    // Joins this circle to the previous one. With a radius of 1 and a move of 5 units, the circles
    // alone would leave 3 units of ground standing between them.
    digPolygon_->AddLineHole(p, lastDigPos_, digRadius_);
    // Called once after both cuts, so the shape is updated once per drag event.
    digPolygon_->UpdateShape();
    // Moved on only after the band has used the former point.
    lastDigPos_ = p;
    DustAt(p);
}

void GameplayManager::DustAt(Vec2 point) {
    if (digDust.Present()) {
        digDust->PlayAt(Vec3(point, 0.0f));
    }
    if (digSound.Present()) {
        digSound->Play();
    }
}

// Nothing is left to cut here: when a drag was under way, InputHandler sends a last OnDrag at the
// release point first.
void GameplayManager::OnPointerUp(const PointerEvent& event) {
    (void)event;
}

void GameplayManager::OnJoystickChanged(Vec2 value) {
    (void)value;
}

}  // namespace tf
