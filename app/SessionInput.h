#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayClock.h"
#include "app/ReplayEvent.h"
#include "app/ReplayPlayer.h"
#include "app/SessionRecording.h"
#include "platform/drawing/InputSink.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

class Scene;
class Time;

// Every input of a run on its way into the game: the window's, its stand-in's, the replay's and
// the demo finger's alike. Each goes into the game and into the recording the same way, at the
// replay clock's reading, so a recording replays the game it was made in.
class SessionInput {
public:
    // Game seconds after the start before the demo finger presses.
    static constexpr double DemoDelay = 0.25;

    // Plays the events of the replay `file`.
    void UseReplay(const std::filesystem::path& file, std::vector<ReplayEvent> events);
    // Starts the --record file, if one is given (BadInput when it cannot be).
    void OpenRecord(const std::optional<std::filesystem::path>& file, bool readyFreeze);

    // Reads the replay clock for the frame of `dt` seconds about to run.
    void BeginFrame(const Time& time, double dt);
    // The window's input, through this into `events`.
    InputSink WindowSink(UIEventSystem& events);
    // Sends what the replay (or, with `playsDemo`, the demo finger) has due by this frame.
    void Feed(const Scene& scene, UIEventSystem& events, bool playsDemo);
    // The first game start, seen after a frame that ended at `time`: the replay clock's zero.
    void NoteFirstStart(double gameStartTime, const Time& time);

    void Send(UIEventSystem& events, UIEventSystem::PointerKind kind, Vec2 point, int pointerId);
    void SendTyping(UIEventSystem& events, const ReplayEvent& event);

    // A replay event that could not be played, naming the file and the event; empty while all
    // played.
    const std::string& ReplayProblem() const { return replayProblem_; }
    // What went wrong writing the recording, naming its file.
    std::string RecordProblem() const { return recording_.Problem(); }
    void Close() { recording_.Close(); }

private:
    std::filesystem::path replayFile_;
    std::optional<ReplayPlayer> player_;
    std::string replayProblem_;
    // Replay and recording times; the single place that decides how they run.
    ReplayClock clock_;
    // The replay clock's reading at the end of the frame being run: real frame seconds since the
    // first game started, running on while the game's time is paused or held (the wait for the
    // first press among them).
    double upcoming_ = 0.0;
    SessionRecording recording_;
};

}  // namespace tf
