#pragma once

namespace tf {

// Who plays a run and how its levels start: by hand (a window, or a stand-in for one), from a
// replay, or the headless demo.
class SessionMode {
public:
    // `byHand`: a window or its stand-in sends input. `replays`: a --replay file plays.
    // `replayFroze`: that replay was recorded with levels frozen until the first press.
    SessionMode(bool byHand, bool replays, bool replayFroze)
        : byHand_(byHand), replays_(replays), replayFroze_(replayFroze) {}

    // A headless run without a replay: the demo digs.
    bool PlaysDemo() const { return !byHand_ && !replays_; }
    // Someone plays by hand rather than a replay: each level waits, frozen, for the first press.
    bool Interactive() const { return byHand_ && !replays_; }
    // Levels start frozen until the first press: played by hand, or replaying a game that was.
    bool ReadyFreeze() const { return Interactive() || replayFroze_; }

private:
    bool byHand_;
    bool replays_;
    bool replayFroze_;
};

}  // namespace tf
