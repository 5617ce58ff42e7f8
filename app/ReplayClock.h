#pragma once

#include <optional>

namespace tf {

class Time;

// The one clock replay and recording times are read on: seconds since the first game started,
// counted in real (unscaled) frame time, so pausing the game's time (the tuning panel open) does
// not stop a replay, and neither does the ready freeze (a replay recorded with it plays with it).
// While the time scale has been 1 throughout, it reads exactly what scaled game time read.
class ReplayClock {
public:
    // The first game start seen, at `gameStartTime` scaled seconds, noticed after a frame that
    // ended at `time`; later calls change nothing.
    void NoteFirstStart(double gameStartTime, const Time& time);
    bool Started() const { return zero_.has_value(); }

    // The reading for the frame about to run, `dt` unscaled seconds long (0 before the start).
    double Upcoming(const Time& time, double dt);

private:
    // Unscaled seconds at which the first game started.
    std::optional<double> zero_;
};

}  // namespace tf
