#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameOptions.h"
#include "app/GameResult.h"
#include "app/GameWatch.h"
#include "app/PointerRecorder.h"
#include "app/Replay.h"
#include "app/ReplayPlayer.h"
#include "platform/geometry/GridPoint.h"

namespace tf {

class DrawTarget;
class Engine;
class EventPump;
class GameplayManager;
class Preferences;
class Window;

// One run of the game: opens the preference store, loads the game scene, plays frames (fixed
// 1/60 s headless, the real clock in a window), feeds the replay or the demo, reports each game
// end and stops at the first one or at the time limit. Content and input problems end the run
// before it starts, as a BadInput result naming the file and the field.
class GameSession {
public:
    // Receives each result line as it happens; the default prints it on stdout.
    using Output = std::function<void(const std::string& line)>;

    static constexpr double FrameTime = 1.0 / 60.0;
    // Game seconds after the start before the demo finger presses.
    static constexpr double DemoDelay = 0.25;
    static constexpr const char* ScenePath = "scenes/game.json";

    explicit GameSession(GameOptions options, Output output = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameResult Run();

    // The ground's rings when the last run ended; empty when the level had no ground.
    const RingSet& FinalGround() const { return finalGround_; }
    // The pointer events the last run sent, as a replay.
    const Replay& Recorded() const { return recorder_.Recorded(); }
    // Whether a run would open a window: a display is there and --headless was not given.
    bool WantsWindow() const;

private:
    void Prepare();
    void OpenStore();
    void LoadScene();
    void UseLevelFile(GameplayManager& manager);
    void CheckLevels(const GameplayManager& manager) const;
    void CheckCamera() const;
    bool OpenWindow();
    GameResult PlayHeadless();
    GameResult PlayWindow();
    std::optional<GameResult> Frame(double dt);
    void FeedInput(double upcoming);
    void Send(UIEventSystem::PointerKind kind, Vec2 point, int pointerId, double time);
    void Finish(GameResult& result);
    std::string SaveScreenshot();
    std::string SaveRecord() const;
    void TearDown();

    GameOptions options_;
    Output output_;
    std::unique_ptr<Preferences> store_;
    std::unique_ptr<Engine> engine_;
    std::optional<Replay> replay_;
    std::optional<ReplayPlayer> player_;
    GameWatch watch_;
    PointerRecorder recorder_;
    RingSet finalGround_;
    // With a window: where frames go, and its input. Off-screen: the screenshot's surface.
    std::unique_ptr<Window> window_;
    std::unique_ptr<EventPump> pump_;
    std::unique_ptr<DrawTarget> surface_;
    bool closed_ = false;
};

}  // namespace tf
