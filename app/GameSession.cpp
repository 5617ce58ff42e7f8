#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "app/BadInput.h"
#include "app/DemoDigger.h"
#include "app/GameRegistry.h"
#include "app/MainLoop.h"
#include "app/SessionFiles.h"
#include "app/StandardOutput.h"
#include "app/StopSignal.h"
#include "app/ThrowawayFolder.h"
#include "flow/GameplayManager.h"
#include "flow/InGameScreen.h"
#include "flow/Persistence.h"
#include "flow/SoundPreference.h"
#include "flow/UIManager.h"
#include "ground/PolygonIntersection.h"
#include "objects/CameraController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/EventPump.h"
#include "platform/drawing/InputSink.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/drawing/Window.h"
#include "platform/render/Camera.h"
#include "platform/store/Preferences.h"

namespace tf {

GameSession::GameSession(GameOptions options, Output output)
    : options_(std::move(options)),
      output_(output ? std::move(output) : Output(&StandardOutput::Line)) {}

GameSession::~GameSession() {
    TearDown();
}

GameResult GameSession::Run() {
    GameResult ended;
    Start([&](const GameResult& result) { ended = result; });
    return ended;
}

void GameSession::Start(std::function<void(const GameResult&)> done) {
    TearDown();
    watch_ = GameWatch{};
    clock_ = ReplayClock{};
    recorder_ = PointerRecorder{};
    player_.reset();
    replayProblem_.clear();
    finalGround_.clear();
    closed_ = false;
    frame_ = 0;
    try {
        Prepare();
        // Before the store: whether the demo plays decides which store it is.
        OpenWindow();
        OpenStore();
        LoadScene();
        AttachWindow();
        OpenRecord();
    } catch (const BadInput& problem) {
        TearDown();
        GameResult result;
        result.kind = GameResult::Kind::BadInput;
        result.error = problem.what();
        done(result);
        return;
    }
    headlessFrames_ = 0;
    lastFrame_ = std::chrono::steady_clock::now() - std::chrono::microseconds(1'000'000 / 60);
    ended_ = GameResult{};
    // Keeps a window without vsync from spinning; headless runs go as fast as they can.
    const auto shortestFrame = std::chrono::microseconds(window_ ? 1'000'000 / 120 : 0);
    MainLoop::Run(
        [this] {
            // A stop that came while the game loaded, or in the frame before, ends it here.
            std::optional<GameResult> end = Stopped();
            if (!end) {
                end = window_ ? WindowFrame() : HeadlessFrame();
            }
            if (end) {
                ended_ = std::move(*end);
            }
            return !end;
        },
        shortestFrame,
        [this, done = std::move(done)] {
            // Writing the screenshot and the rest is the last, short step: a stop signal now
            // waits for it.
            StopSignal::Acknowledge();
            GameResult result = std::move(ended_);
            Finish(result);
            TearDown();
            done(result);
        });
}

bool GameSession::WantsWindow() const {
    return !options_.headless && Window::DisplayPresent();
}

void GameSession::Prepare() {
    contentRoot_ =
        SessionFiles::FindContent(options_.contentRoot, ScenePath, SessionFiles::ProgramFolder());
    if (options_.replayFile) {
        std::string problem;
        replay_ = Replay::Load(*options_.replayFile, problem);
        if (!replay_) {
            throw BadInput(problem);
        }
        player_.emplace(replay_->events);
    }
    SessionFiles::CheckOutput(options_.recordFile, "--record");
    SessionFiles::CheckOutput(options_.screenshotFile, "--screenshot");
}

void GameSession::OpenWindow() {
    if (!WantsWindow()) {
        return;
    }
    std::string problem;
    window_ = Window::Open(Window::Settings{}, problem);
    if (!window_) {
        std::fprintf(stderr, "tunnelfall: %s; running headless\n", problem.c_str());
    }
}

void GameSession::AttachWindow() {
    if (!window_) {
        return;
    }
    window_->KeepFrames(options_.screenshotFile.has_value());
    pump_ = std::make_unique<EventPump>();
    engine_->System<DrawingSystem>().SetTarget(window_.get());
    // Headless runs keep SDL's dummy audio driver; a window plays through the real device.
    engine_->System<AudioSystem>().UseDriver("");
}

void GameSession::OpenStore() {
    try {
        store_ = std::make_unique<Preferences>(StoreFolder());
        // The engine comes first: the store, the counter and the save problem are its own.
        engine_ = std::make_unique<Engine>();
        Persistence::SetStore(*engine_, store_.get());
        Persistence::Load(*engine_);
    } catch (const PreferencesError& error) {
        throw BadInput(std::string("preference store: ") + error.what());
    }
    if (options_.level) {
        Persistence::SetCurrentLevel(*engine_, *options_.level);
        Persistence::Save(*engine_);
        if (const std::optional<std::string>& problem = Persistence::SaveProblem(*engine_)) {
            throw BadInput("--level " + std::to_string(*options_.level) +
                           ": the level counter cannot be stored: " + *problem);
        }
    }
}

std::filesystem::path GameSession::StoreFolder() {
    if (options_.dataDir) {
        return *options_.dataDir;
    }
    if (!PlaysDemo()) {
        return Preferences::DefaultFolder();
    }
    try {
        throwaway_ = std::make_unique<ThrowawayFolder>();
    } catch (const std::filesystem::filesystem_error& error) {
        throw BadInput(std::string("the demo's throwaway store: ") + error.what() +
                       " (give a folder with --data-dir DIR)");
    }
    std::fprintf(stderr,
                 "tunnelfall: the headless demo plays on a throwaway preference store and leaves "
                 "the player's progress as it is (--data-dir DIR plays on that store)\n");
    return throwaway_->Path();
}

void GameSession::LoadScene() {
    ContentLibrary& library = engine_->System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(contentRoot_);
    engine_->System<UIEventSystem>();
    if (options_.seed) {
        Random::Shared().Seed(*options_.seed);
    }
    auto scene = library.LoadScene(ScenePath);
    if (!scene) {
        throw BadInput(Describe(scene.Errors()));
    }
    const auto managers = engine_->GetScene().FindComponentsOfType<GameplayManager>(true);
    if (managers.empty()) {
        throw BadInput(std::string(ScenePath) + ": the scene has no GameplayManager");
    }
    // Each manager would load and play its own level on top of the others'.
    if (managers.size() > 1) {
        throw BadInput(std::string(ScenePath) + ": object \"" + managers[1]->Object().Path() +
                       "\", component \"GameplayManager\": the scene holds " +
                       std::to_string(managers.size()) +
                       " gameplay managers; a game has exactly one");
    }
    GameplayManager* manager = managers.front();
    manager->SetReadyFreeze(ReadyFreeze());
    if (options_.levelFile) {
        UseLevelFile(*manager);
    }
    CheckLevels(*manager);
    CheckCamera(*manager);
    SoundPreference::Apply(*engine_);
}

// Every run needs the camera: it shows the level, and touches, replays and the demo dig
// through it.
void GameSession::CheckCamera(const GameplayManager& manager) const {
    const bool sceneCamera = Camera::Main(engine_->GetScene()) != nullptr;
    for (std::size_t i = 0; replay_ && !sceneCamera && i < replay_->events.size(); ++i) {
        if (replay_->events[i].space == ReplayEvent::Space::World) {
            throw BadInput(options_.replayFile->string() + ": events[" + std::to_string(i) +
                           "].world: the scene has no camera to place world points with");
        }
    }
    const bool followed = manager.cameraController.Present() &&
                          manager.cameraController->Object().FindComponent<Camera>() != nullptr;
    if (!sceneCamera || !followed) {
        throw BadInput(std::string(ScenePath) + ": object \"" + manager.Object().Path() +
                       "\", component \"GameplayManager\", field \"cameraController\": " +
                       (manager.cameraController.Present()
                            ? "the camera follow's object has no Camera"
                            : "no camera follow is set") +
                       ", so nothing shows the level and touches cannot dig");
    }
}

// The level is named by its file on the in-game screen: its place in the scene's list says
// nothing here.
void GameSession::UseLevelFile(GameplayManager& manager) {
    ContentLibrary& library = engine_->System<ContentLibrary>();
    const std::string path = SessionFiles::LevelPath(contentRoot_, *options_.levelFile);
    manager.SetLevelsTemplates({TemplateRef(library, path)});
    if (const UIManager* ui = UIManager::Instance(*engine_);
        ui != nullptr && ui->inGameScreen.Present()) {
        ui->inGameScreen->levelName = std::filesystem::path(path).filename().string();
    }
}

void GameSession::CheckLevels(const GameplayManager& manager) const {
    for (const TemplateRef& level : manager.LevelsTemplates()) {
        const auto loaded = level.Load();
        if (!loaded) {
            throw BadInput(Describe(loaded.Errors()));
        }
    }
}

void GameSession::OpenRecord() {
    if (!options_.recordFile) {
        return;
    }
    std::string problem;
    record_ = RecordFile::Open(*options_.recordFile, ReadyFreeze(), problem);
    if (!record_) {
        throw BadInput(problem);
    }
}

std::optional<GameResult> GameSession::HeadlessFrame() {
    const double maxTime = options_.maxTime.value_or(GameOptions::DefaultMaxTime);
    const auto frames = static_cast<long>(std::ceil(maxTime / FrameTime - 1e-6));
    if (headlessFrames_ >= frames) {
        GameResult timeout = watch_.Timeout(*engine_);
        output_(timeout.Line());
        return timeout;
    }
    ++headlessFrames_;
    return Frame(FrameTime);
}

// A real-clock frame. The run ends when the window closes, at the time limit, or (with a
// replay, a scripted run) at the first game end. Without a limit the player plays on; every
// game end is printed.
std::optional<GameResult> GameSession::WindowFrame() {
    using Clock = std::chrono::steady_clock;
    const double maxTime = options_.maxTime.value_or(std::numeric_limits<double>::infinity());
    if (engine_->GetTime().UnscaledTime() >= maxTime - 1e-9) {
        GameResult timeout = watch_.Timeout(*engine_);
        output_(timeout.Line());
        return timeout;
    }
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    auto end = Frame(std::clamp(real, 0.0, Time::MaximumDelta));
    if (closed_) {
        GameResult result = watch_.Timeout(*engine_);
        result.kind = GameResult::Kind::Closed;
        return result;
    }
    if (end && (options_.replayFile || end->kind == GameResult::Kind::BadInput)) {
        return end;
    }
    return std::nullopt;
}

std::optional<GameResult> GameSession::Frame(double dt) {
    watch_.BeforeFrame(*engine_);
    const Time& time = engine_->GetTime();
    upcoming_ = clock_.Upcoming(time, dt);
    if (pump_) {
        InputSink sink = InputSink::For(engine_->System<UIEventSystem>());
        sink.pointer = [&](UIEventSystem::PointerKind kind, Vec2 screen, int pointerId) {
            Send(kind, screen, pointerId);
        };
        sink.text = [&](std::string utf8) {
            ReplayEvent typed;
            typed.type = ReplayEvent::Type::Text;
            typed.text = std::move(utf8);
            SendTyping(typed);
        };
        sink.key = [&](UIEventSystem::Key key, bool extend) {
            ReplayEvent pressed;
            pressed.type = ReplayEvent::Type::Key;
            pressed.key = key;
            pressed.shift = extend;
            SendTyping(pressed);
        };
        closed_ = !pump_->Pump(*window_, sink);
    }
    if (standIn_) {
        standIn_(frame_, *engine_,
                 [&](UIEventSystem::PointerKind kind, Vec2 screen) { Send(kind, screen, 0); });
    }
    ++frame_;
    FeedInput(upcoming_);
    if (!replayProblem_.empty()) {
        GameResult bad;
        bad.kind = GameResult::Kind::BadInput;
        bad.error = replayProblem_;
        return bad;
    }
    engine_->Step(dt);
    auto end = watch_.AfterFrame(*engine_);
    if (const std::optional<double>& start = watch_.FirstStart()) {
        clock_.NoteFirstStart(*start, time);
    }
    if (end) {
        output_(end->Line());
    }
    return end;
}

// The run stopped by Ctrl+C or a termination request.
std::optional<GameResult> GameSession::Stopped() const {
    const int signal = StopSignal::Received();
    if (signal == 0) {
        return std::nullopt;
    }
    // The run ends by itself from here, however long its outputs take.
    StopSignal::Acknowledge();
    GameResult result = watch_.Timeout(*engine_);
    result.kind = GameResult::Kind::Interrupted;
    result.signal = signal;
    return result;
}

void GameSession::FeedInput(double upcoming) {
    if (!clock_.Started()) {
        return;
    }
    if (!player_ && PlaysDemo() && upcoming >= DemoDelay) {
        player_.emplace(DemoDigger::Plan(engine_->GetScene(), upcoming),
                        ReplayPlayer::OffScreen::KeepOnScreen);
    }
    if (player_) {
        const auto problem = player_->Feed(
            upcoming, engine_->GetScene(),
            [&](UIEventSystem::PointerKind kind, Vec2 point) { Send(kind, point, 0); },
            [&](const ReplayEvent& event) { SendTyping(event); });
        if (problem) {
            replayProblem_ = options_.replayFile->string() + ": " + *problem;
        }
    }
}

// Every pointer, whatever sent it, goes into the game and into the recording the same way, so
// a recording replays the game it was made in. A finger held past the edge of the screen stays
// at the edge. The time is read once the press is queued: a first press wakes a frozen game
// right then, and its frame runs unfrozen.
void GameSession::Send(UIEventSystem::PointerKind kind, Vec2 point, int pointerId) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return;
    }
    const Vec2 onScreen = ReplayPlayer::OntoScreen(point);
    engine_->System<UIEventSystem>().QueuePointer(kind, onScreen, pointerId);
    const double time = upcoming_;
    if (const ReplayEvent* kept = recorder_.Note(kind, onScreen, pointerId, time);
        kept && record_) {
        record_->Append(*kept);
    }
}

// Keys and typed text, from the window or the replay, go to the text input being edited and
// into the recording alike.
void GameSession::SendTyping(const ReplayEvent& event) {
    UIEventSystem& events = engine_->System<UIEventSystem>();
    if (event.type == ReplayEvent::Type::Text) {
        events.QueueText(event.text);
    } else if (event.type == ReplayEvent::Type::Key) {
        events.QueueKey(event.key, event.shift);
    } else {
        return;
    }
    if (const ReplayEvent* kept = recorder_.NoteTyping(event, upcoming_); kept && record_) {
        record_->Append(*kept);
    }
}

void GameSession::Finish(GameResult& result) {
    if (const GameplayManager* manager = GameplayManager::Instance(*engine_)) {
        if (manager->DigPolygon().Present()) {
            finalGround_ = manager->DigPolygon()->Polygons();
        }
    }
    const std::string recordProblem = record_ ? record_->Problem() : std::string();
    for (const std::string& problem : {SaveScreenshot(), recordProblem}) {
        if (!problem.empty() && result.outputError.empty()) {
            result.outputError = problem;
        }
    }
    // A game whose save failed leaves the store behind the game, even if the run went on.
    if (const std::optional<std::string>& problem = Persistence::SaveProblem(*engine_);
        problem && result.saveError.empty()) {
        result.saveError = *problem;
    }
}

// The last frame as PNG: the window's, or the scene as it stands drawn off-screen.
std::string GameSession::SaveScreenshot() {
    if (!options_.screenshotFile) {
        return {};
    }
    DrawingSystem& drawing = engine_->System<DrawingSystem>();
    if (!window_) {
        surface_ = std::make_unique<OffscreenSurface>();
        drawing.SetTarget(surface_.get());
        drawing.DrawFrame();
    }
    std::string problem;
    const bool saved = drawing.Target()->SaveLastFrame(*options_.screenshotFile, problem);
    drawing.SetTarget(nullptr);
    return saved ? std::string()
                 : "--screenshot " + options_.screenshotFile->string() + ": " + problem;
}

void GameSession::TearDown() {
    if (engine_) {
        if (DrawingSystem* drawing = engine_->FindSystem<DrawingSystem>()) {
            drawing->SetTarget(nullptr);
        }
        engine_->GetScene().DestroyEverything();
        engine_.reset();
    }
    pump_.reset();
    surface_.reset();
    window_.reset();
    store_.reset();
    throwaway_.reset();
    record_.reset();
}

}  // namespace tf
