#pragma once

#include <optional>

#include "app/Replay.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

// Keeps the input of a session as a replay: one pointer at a time (the first to press), its
// moves only while it is down, points on the reference screen; and every key and text typed. What
// it keeps always reads back as a replay.
class PointerRecorder {
public:
    // `time`: game seconds since the game started, of the frame the input goes into. Returns the
    // event kept, or nullptr for input of another pointer (or at a point that is not a number).
    const ReplayEvent* Note(UIEventSystem::PointerKind kind, Vec2 screen, int pointerId,
                            double time);
    // A key or typed text (a key or text event), at `time` as above.
    const ReplayEvent* NoteTyping(ReplayEvent event, double time);

    const Replay& Recorded() const { return recorded_; }

private:
    // The time rounded for the file, never before the previous event's.
    double Rounded(double time) const;

    Replay recorded_;
    std::optional<int> pointer_;
};

}  // namespace tf
