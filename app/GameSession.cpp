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
#include "platform/drawing/InputSink.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/drawing/Window.h"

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
    recording_ = SessionRecording{};
    player_.reset();
    replayProblem_.clear();
    finalGround_.clear();
    closed_ = false;
    frame_ = 0;
    try {
        Prepare();
        // Before the store: whether the demo plays decides which store it is.
        OpenWindow();
        store_.Open(options_, Mode().PlaysDemo());
        engine_ = std::make_unique<Engine>();
        SessionScene::Load(*engine_, options_, contentRoot_, replay_ ? &*replay_ : nullptr,
                           Mode().ReadyFreeze());
        AttachWindow();
        recording_.Open(options_.recordFile, Mode().ReadyFreeze());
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
    watch_.BeforeFrame();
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
    if (!player_ && Mode().PlaysDemo() && upcoming >= DemoDelay) {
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
    recording_.NotePointer(kind, onScreen, pointerId, upcoming_);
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
    recording_.NoteTyping(event, upcoming_);
}

void GameSession::Finish(GameResult& result) {
    if (const GameplayManager* manager = GameplayManager::Instance()) {
        if (manager->DigPolygon().Present()) {
            finalGround_ = manager->DigPolygon()->Polygons();
        }
    }
    for (const std::string& problem : {SaveScreenshot(), recording_.Problem()}) {
        if (!problem.empty() && result.outputError.empty()) {
            result.outputError = problem;
        }
    }
    // A game whose save failed leaves the store behind the game, even if the run went on.
    if (const std::optional<std::string>& problem = Persistence::SaveProblem();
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
    store_.Close();
    recording_.Close();
}

}  // namespace tf
