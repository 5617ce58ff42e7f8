#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/FramePacer.h"
#include "app/GameOptions.h"
#include "app/GameResult.h"
#include "app/GameWatch.h"
#include "app/Replay.h"
#include "app/SessionInput.h"
#include "app/SessionMode.h"
#include "app/SessionScene.h"
#include "app/SessionStore.h"
#include "platform/geometry/GridPoint.h"

namespace tf {

class DrawTarget;
class Engine;
class EventPump;
class Window;

// One run of the game: opens the window (or runs headless, saying why when a display does not
// work), opens the preference store, loads the game scene, plays frames (fixed 1/60 s headless,
// the real clock in a window), feeds the replay or the demo, reports each game end and stops at
// the first one, at the time limit, at a closed window or a stop signal. Content and input
// problems end the run before it starts, as a BadInput result naming the file and the field; a
// replay point off the screen ends it when it is due. The headless demo (no replay, no window)
// plays on a throwaway store unless a data folder is given, so it never changes the player's
// progress. The --record file is written as the run goes.
class GameSession {
public:
    // Receives each result line as it happens; the default prints it on stdout.
    using Output = std::function<void(const std::string& line)>;
    // Pointer input in screen pixels of the reference screen.
    using PointerSink = std::function<void(UIEventSystem::PointerKind kind, Vec2 screen)>;
    // A stand-in for a player at a window, for tests of a headless run: called before each
    // frame with the frame's number (from 0) and the engine, it sends what a window would.
    using Player = std::function<void(long frame, Engine& engine, const PointerSink& sink)>;

    static constexpr double FrameTime = FramePacer::FixedFrame;
    // Game seconds after the start before the demo finger presses.
    static constexpr double DemoDelay = SessionInput::DemoDelay;
    static constexpr const char* ScenePath = SessionScene::Path;

    explicit GameSession(GameOptions options, Output output = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Plays the run to its end. Desktop only: the browser cannot wait for a run.
    GameResult Run();
    // Starts the run and calls `done` with its result when it is over: before returning on the
    // desktop, after the last frame in the browser (the session must live until then).
    void Start(std::function<void(const GameResult&)> done);

    // The ground's rings when the last run ended; empty when the level had no ground.
    const RingSet& FinalGround() const { return finalGround_; }
    // Whether a run would open a window: a display is there and --headless was not given.
    bool WantsWindow() const;
    // Plays the next runs with `player` in place of a window's input.
    void SetPlayer(Player player) { standIn_ = std::move(player); }

private:
    void Prepare();
    void OpenWindow();
    void AttachWindow();
    // Who plays, from the options and whether the window opened.
    SessionMode Mode() const;
    std::optional<GameResult> HeadlessFrame();
    std::optional<GameResult> WindowFrame();
    std::optional<GameResult> Frame(double dt);
    std::optional<GameResult> Stopped() const;
    void Finish(GameResult& result);
    std::string SaveScreenshot();
    void TearDown();

    GameOptions options_;
    Output output_;
    // The content folder the run found.
    std::filesystem::path contentRoot_;
    SessionStore store_;
    std::unique_ptr<Engine> engine_;
    std::optional<Replay> replay_;
    GameWatch watch_;
    SessionInput input_;
    RingSet finalGround_;
    // With a window: where frames go, and its input. Off-screen: the screenshot's surface.
    std::unique_ptr<Window> window_;
    std::unique_ptr<EventPump> pump_;
    std::unique_ptr<DrawTarget> surface_;
    bool closed_ = false;
    Player standIn_;
    long frame_ = 0;
    FramePacer pacer_;
    GameResult ended_;
};

}  // namespace tf
