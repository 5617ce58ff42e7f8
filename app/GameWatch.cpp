/*
 * Watches the engine from outside to notice when a game starts and when its end screen appears,
 * and turns that into a GameResult. BeforeFrame has to run ahead of the engine's step and
 * AfterFrame behind it, since the stored counter may change in between. AfterFrame compares the
 * manager's state with what it remembered, lets NoteStart reset the record for a new game, and
 * reports each end once.
 */
#include "app/GameWatch.h"

#include "flow/GameplayManager.h"
#include "flow/LoseScreen.h"
#include "flow/Persistence.h"
#include "flow/UIManager.h"
#include "flow/WinScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tf {
namespace {

template <class S>
bool Open(const Ref<S>& screen) {
    return screen.Present() && screen->Object().ActiveInHierarchy();
}

}  // namespace

void GameWatch::BeforeFrame(const Engine& engine) {
    counterBefore_ = Persistence::CurrentLevel(engine);
}

std::optional<GameResult> GameWatch::AfterFrame(const Engine& engine) {
    const GameplayManager* manager = GameplayManager::Instance(engine);
    if (manager == nullptr) {
        return std::nullopt;
    }
    const bool running = manager->Running();
    // A changed start time reveals a game that replaced another between two looks, when Running
    // was true both times.
    if (running && (!running_ || manager->GameStartTime() != gameStart_)) {
        NoteStart(manager->GameStartTime(), static_cast<int>(manager->LevelsTemplates().size()));
    }
    running_ = running;
    bool victory = false;
    // The screen can stay up for many frames; reported_ lets only the first through until
    // NoteStart clears it.
    if (running || reported_ || !EndScreenShown(engine, victory)) {
        return std::nullopt;
    }
    reported_ = true;
    GameResult result;
    result.kind = GameResult::Kind::GameEnd;
    result.victory = victory;
    result.templateIndex = templateIndex_;
    result.counter = Persistence::CurrentLevel(engine);
    result.time = SinceGameStart(engine.GetTime().ScaledTime());
    result.reason = EndReasonName(manager->LastEndReason());
    // The screen and the save come in the same step of the game's end.
    result.saveError = Persistence::SaveProblem(engine).value_or("");
    return result;
}

GameResult GameWatch::Timeout(const Engine& engine) const {
    GameResult result;
    result.kind = GameResult::Kind::Timeout;
    result.templateIndex = templateIndex_;
    result.counter = Persistence::CurrentLevel(engine);
    result.time = Started() ? SinceGameStart(engine.GetTime().ScaledTime()) : 0.0;
    return result;
}

void GameWatch::NoteStart(double startTime, int levelCount) {
    if (!firstStart_) {
        firstStart_ = startTime;
    }
    gameStart_ = startTime;
    reported_ = false;
    // The level was loaded with the counter as it stood before this frame.
    templateIndex_ = levelCount > 0 ? GameplayManager::LevelIndex(counterBefore_, levelCount) : 0;
}

// victory is written only for the win screen, so the caller must pass it in as false.
bool GameWatch::EndScreenShown(const Engine& engine, bool& victory) const {
    const UIManager* ui = UIManager::Instance(engine);
    if (ui == nullptr) {
        return false;
    }
    if (Open(ui->winScreen)) {
        victory = true;
        return true;
    }
    return Open(ui->loseScreen);
}

}  // namespace tf
