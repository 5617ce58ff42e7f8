#include "app/GameSession.h"

#include <cstdio>
#include <limits>

#include "app/BadInput.h"
#include "app/MainLoop.h"
#include "app/SessionFiles.h"
#include "app/StandardOutput.h"
#include "app/StopSignal.h"
#include "flow/GameplayManager.h"
#include "flow/Persistence.h"
#include "ground/PolygonIntersection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/EventPump.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/drawing/Window.h"

namespace tf {

GameSession::GameSession(GameOptions options, Output output)
    : options_(std::move(options)),
      output_(output ? std::move(output) : Output(&StandardOutput::Line)) {}

GameSession::~GameSession() {
    TearDown();
}

// Depends on `done` having been called by the time Start returns, since the callback writes into
// this local.
GameResult GameSession::Run() {
    GameResult ended;
    Start([&](const GameResult& result) { ended = result; });
    return ended;
}

void GameSession::Start(std::function<void(const GameResult&)> done) {
    TearDown();
    watch_ = GameWatch{};
    input_ = SessionInput{};
    finalGround_.clear();
    closed_ = false;
    frame_ = 0;
    try {
        Prepare();
        // Before the store: whether the demo plays decides which store it is.
        OpenWindow();
        // The engine comes first: the store, the counter and the save problem are its own.
        engine_ = std::make_unique<Engine>();
        store_.Open(*engine_, options_, Mode().PlaysDemo());
        SessionScene::Load(*engine_, options_, contentRoot_, replay_ ? &*replay_ : nullptr,
                           Mode().ReadyFreeze());
        AttachWindow();
        input_.OpenRecord(options_.recordFile, Mode().ReadyFreeze());
    } catch (const BadInput& problem) {
        TearDown();
        GameResult result;
        result.kind = GameResult::Kind::BadInput;
        result.error = problem.what();
        done(result);
        return;
    }
    pacer_.Restart();
    ended_ = GameResult{};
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
        FramePacer::ShortestFrame(window_ != nullptr),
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

SessionMode GameSession::Mode() const {
    return SessionMode(window_ || standIn_, options_.replayFile.has_value(),
                       replay_ && replay_->readyFreeze);
}

void GameSession::Prepare() {
    contentRoot_ =
        SessionFiles::FindContent(options_.contentRoot, ScenePath, SessionFiles::ProgramFolder());
    if (options_.replayFile) {
        Result<Replay> replay = Replay::Load(*options_.replayFile);
        if (!replay) {
            throw BadInput(replay.Message());
        }
        replay_ = std::move(replay.Value());
        input_.UseReplay(*options_.replayFile, replay_->events);
    }
    SessionFiles::CheckOutput(options_.recordFile, "--record");
    SessionFiles::CheckOutput(options_.screenshotFile, "--screenshot");
}

void GameSession::OpenWindow() {
    if (!WantsWindow()) {
        return;
    }
    Result<std::unique_ptr<Window>> opened = Window::Open(Window::Settings{});
    if (opened) {
        window_ = std::move(opened.Value());
    } else {
        std::fprintf(stderr, "tunnelfall: %s; running headless\n", opened.Message().c_str());
    }
}

void GameSession::AttachWindow() {
    if (!window_) {
        return;
    }
    // Frames are kept only when a screenshot was asked for, because SaveScreenshot reads the
    // window's last one after the loop ends.
    window_->KeepFrames(options_.screenshotFile.has_value());
    pump_ = std::make_unique<EventPump>();
    engine_->System<DrawingSystem>().SetTarget(window_.get());
    // Headless runs keep SDL's dummy audio driver; a window plays through the real device.
    engine_->System<AudioSystem>().UseDriver("");
}

std::optional<GameResult> GameSession::HeadlessFrame() {
    const std::optional<double> dt =
        pacer_.NextFixed(options_.maxTime.value_or(GameOptions::DefaultMaxTime));
    if (!dt) {
        GameResult timeout = watch_.Timeout(*engine_);
        output_(timeout.Line());
        return timeout;
    }
    return Frame(*dt);
}

// A real-clock frame. The run ends when the window closes, at the time limit, or (with a
// replay, a scripted run) at the first game end. Without a limit the player plays on; every
// game end is printed.
std::optional<GameResult> GameSession::WindowFrame() {
    const double maxTime = options_.maxTime.value_or(std::numeric_limits<double>::infinity());
    if (engine_->GetTime().UnscaledTime() >= maxTime - 1e-9) {
        GameResult timeout = watch_.Timeout(*engine_);
        output_(timeout.Line());
        return timeout;
    }
    auto end = Frame(pacer_.NextReal());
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
    input_.BeginFrame(time, dt);
    UIEventSystem& events = engine_->System<UIEventSystem>();
    if (pump_) {
        closed_ = !pump_->Pump(*window_, input_.WindowSink(events));
    }
    if (standIn_) {
        standIn_(frame_, *engine_, [&](UIEventSystem::PointerKind kind, Vec2 screen) {
            input_.Send(events, kind, screen, 0);
        });
    }
    ++frame_;
    input_.Feed(engine_->GetScene(), events, Mode().PlaysDemo());
    if (!input_.ReplayProblem().empty()) {
        GameResult bad;
        bad.kind = GameResult::Kind::BadInput;
        bad.error = input_.ReplayProblem();
        return bad;
    }
    engine_->Step(dt);
    auto end = watch_.AfterFrame(*engine_);
    if (const std::optional<double>& start = watch_.FirstStart()) {
        input_.NoteFirstStart(*start, time);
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

void GameSession::Finish(GameResult& result) {
    if (const GameplayManager* manager = GameplayManager::Instance(*engine_)) {
        if (manager->DigPolygon().Present()) {
            finalGround_ = manager->DigPolygon()->Polygons();
        }
    }
    for (const std::string& problem : {SaveScreenshot(), input_.RecordProblem()}) {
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
    const Result<void> saved = drawing.Target()->SaveLastFrame(*options_.screenshotFile);
    drawing.SetTarget(nullptr);
    return saved ? std::string()
                 : "--screenshot " + options_.screenshotFile->string() + ": " + saved.Message();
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
    store_.Close();
    input_.Close();
}

}  // namespace tf
