#include "app/GameSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>

#include "app/BadInput.h"
#include "app/DemoDigger.h"
#include "app/GameRegistry.h"
#include "app/SessionFiles.h"
#include "flow/GameplayManager.h"
#include "flow/Persistence.h"
#include "ground/PolygonIntersection.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Engine.h"
#include "platform/device/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawingSystem.h"
#include "platform/render/EventPump.h"
#include "platform/render/InputSink.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/Window.h"
#include "platform/store/Preferences.h"

namespace tf {
namespace {

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

GameSession::GameSession(GameOptions options, Output output)
    : options_(std::move(options)), output_(output ? std::move(output) : Output(&PrintLine)) {}

GameSession::~GameSession() {
    TearDown();
}

GameResult GameSession::Run() {
    TearDown();
    watch_ = GameWatch{};
    recorder_ = PointerRecorder{};
    player_.reset();
    finalGround_.clear();
    closed_ = false;
    try {
        Prepare();
        OpenStore();
        LoadScene();
    } catch (const BadInput& problem) {
        TearDown();
        GameResult result;
        result.kind = GameResult::Kind::BadInput;
        result.error = problem.what();
        return result;
    }
    GameResult result = WantsWindow() && OpenWindow() ? PlayWindow() : PlayHeadless();
    Finish(result);
    TearDown();
    return result;
}

bool GameSession::WantsWindow() const {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return !options_.headless && (set("DISPLAY") || set("WAYLAND_DISPLAY"));
}

void GameSession::Prepare() {
    SessionFiles::CheckContent(options_.contentRoot, ScenePath);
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

void GameSession::OpenStore() {
    try {
        const std::filesystem::path folder =
            options_.dataDir ? *options_.dataDir : Preferences::DefaultFolder();
        store_ = std::make_unique<Preferences>(folder);
    } catch (const PreferencesError& error) {
        throw BadInput(std::string("preference store: ") + error.what());
    }
    Persistence::SetStore(store_.get());
    Persistence::CurrentLevel = 0;
    Persistence::Load();
    if (options_.level) {
        Persistence::CurrentLevel = *options_.level;
        Persistence::Save();
    }
}

void GameSession::LoadScene() {
    engine_ = std::make_unique<Engine>();
    ContentLibrary& library = engine_->System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(options_.contentRoot);
    engine_->System<UIEventSystem>();
    if (options_.seed) {
        Random::SeedAll(*options_.seed);
    }
    auto scene = library.LoadScene(ScenePath);
    if (!scene) {
        throw BadInput(Describe(scene.Errors()));
    }
    GameplayManager* manager = engine_->GetScene().FindComponentOfType<GameplayManager>(true);
    if (manager == nullptr) {
        throw BadInput(std::string(ScenePath) + ": the scene has no GameplayManager");
    }
    if (options_.levelFile) {
        UseLevelFile(*manager);
    }
    CheckLevels(*manager);
    CheckCamera();
}

void GameSession::CheckCamera() const {
    if (!replay_ || Camera::Main(engine_->GetScene()) != nullptr) {
        return;
    }
    for (std::size_t i = 0; i < replay_->events.size(); ++i) {
        if (replay_->events[i].space == ReplayEvent::Space::World) {
            throw BadInput(options_.replayFile->string() + ": events[" + std::to_string(i) +
                           "].world: the scene has no camera to place world points with");
        }
    }
}

void GameSession::UseLevelFile(GameplayManager& manager) {
    ContentLibrary& library = engine_->System<ContentLibrary>();
    const std::string path = SessionFiles::LevelPath(options_.contentRoot, *options_.levelFile);
    manager.SetLevelsTemplates({TemplateRef(library, path)});
}

void GameSession::CheckLevels(const GameplayManager& manager) const {
    for (const TemplateRef& level : manager.LevelsTemplates()) {
        const auto loaded = level.Load();
        if (!loaded) {
            throw BadInput(Describe(loaded.Errors()));
        }
    }
}

bool GameSession::OpenWindow() {
    std::string problem;
    window_ = Window::Open(Window::Settings{}, problem);
    if (!window_) {
        std::fprintf(stderr, "tunnelfall: %s; running headless\n", problem.c_str());
        return false;
    }
    window_->KeepFrames(options_.screenshotFile.has_value());
    pump_ = std::make_unique<EventPump>();
    engine_->System<DrawingSystem>().SetTarget(window_.get());
    return true;
}

GameResult GameSession::PlayHeadless() {
    const double maxTime = options_.maxTime.value_or(GameOptions::DefaultMaxTime);
    const auto frames = static_cast<long>(std::ceil(maxTime / FrameTime - 1e-6));
    for (long frame = 0; frame < frames; ++frame) {
        if (auto end = Frame(FrameTime)) {
            return *end;
        }
    }
    GameResult timeout = watch_.Timeout(*engine_);
    output_(timeout.Line());
    return timeout;
}

// Real-clock frames until the window closes, the time limit, or (with a replay, a scripted run)
// the first game end. Without a limit the player plays on; every game end is printed.
GameResult GameSession::PlayWindow() {
    using Clock = std::chrono::steady_clock;
    // Keeps a window without vsync from spinning.
    constexpr auto shortestFrame = std::chrono::microseconds(1'000'000 / 120);
    const double maxTime = options_.maxTime.value_or(std::numeric_limits<double>::infinity());
    auto last = Clock::now() - std::chrono::microseconds(1'000'000 / 60);
    while (engine_->GetTime().UnscaledTime() < maxTime - 1e-9) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        auto end = Frame(std::clamp(real, 0.0, Time::MaximumDelta));
        if (closed_) {
            GameResult result = watch_.Timeout(*engine_);
            result.kind = GameResult::Kind::Closed;
            return result;
        }
        if (end && options_.replayFile) {
            return *end;
        }
        std::this_thread::sleep_until(now + shortestFrame);
    }
    GameResult timeout = watch_.Timeout(*engine_);
    output_(timeout.Line());
    return timeout;
}

std::optional<GameResult> GameSession::Frame(double dt) {
    watch_.BeforeFrame();
    const Time& time = engine_->GetTime();
    const double upcoming = watch_.SinceFirstStart(time.ScaledTime() + dt * time.TimeScale());
    if (pump_) {
        InputSink sink = InputSink::For(engine_->System<UIEventSystem>());
        sink.pointer = [&](UIEventSystem::PointerKind kind, Vec2 screen, int pointerId) {
            Send(kind, screen, pointerId, upcoming);
        };
        closed_ = !pump_->Pump(*window_, sink);
    }
    FeedInput(upcoming);
    engine_->Step(dt);
    auto end = watch_.AfterFrame(*engine_);
    if (end) {
        output_(end->Line());
    }
    return end;
}

void GameSession::FeedInput(double upcoming) {
    if (!watch_.Started()) {
        return;
    }
    if (!player_ && !options_.replayFile && !window_ && upcoming >= DemoDelay) {
        player_.emplace(DemoDigger::Plan(engine_->GetScene(), upcoming));
    }
    if (player_) {
        player_->Feed(
            upcoming, engine_->GetScene(),
            [&](UIEventSystem::PointerKind kind, Vec2 point) { Send(kind, point, 0, upcoming); });
    }
}

void GameSession::Send(UIEventSystem::PointerKind kind, Vec2 point, int pointerId, double time) {
    engine_->System<UIEventSystem>().QueuePointer(kind, point, pointerId);
    recorder_.Note(kind, point, pointerId, time);
}

void GameSession::Finish(GameResult& result) {
    if (const GameplayManager* manager = GameplayManager::Instance()) {
        if (manager->DigPolygon().Present()) {
            finalGround_ = manager->DigPolygon()->Polygons();
        }
    }
    for (const std::string& problem : {SaveScreenshot(), SaveRecord()}) {
        if (!problem.empty() && result.outputError.empty()) {
            result.outputError = problem;
        }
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

std::string GameSession::SaveRecord() const {
    if (!options_.recordFile) {
        return {};
    }
    std::ofstream file(*options_.recordFile, std::ios::binary | std::ios::trunc);
    file << Recorded().Write();
    file.close();
    return file ? std::string()
                : "--record " + options_.recordFile->string() + ": cannot be written";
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
    if (Persistence::Store() == store_.get()) {
        Persistence::SetStore(nullptr);
    }
    store_.reset();
}

}  // namespace tf
