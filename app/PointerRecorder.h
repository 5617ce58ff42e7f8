#pragma once

#include <optional>

#include "app/ReplayEvent.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

// Turns the input of a session into replay events: one pointer at a time (the first to press),
// its moves only while it is down, points on the reference screen; and every key and text typed.
// The events it gives, in order, always read back as a replay. It keeps only the last one, which
// the next needs (its time, where a release without a point ends): the recording itself is the
// --record file's, so a long session costs no memory.
class PointerRecorder {
public:
    // `time`: the replay clock's reading (real frame seconds since the first game started) of the
    // frame the input goes into. Returns the event, valid until the next call, or nullptr for
    // input of another pointer (or at a point that is not a number).
    const ReplayEvent* Note(UIEventSystem::PointerKind kind, Vec2 screen, int pointerId,
                            double time);
    // A key or typed text (a key or text event), at `time` as above.
    const ReplayEvent* NoteTyping(ReplayEvent event, double time);

private:
    // The time rounded for the file, never before the previous event's.
    double Rounded(double time) const;

    std::optional<ReplayEvent> last_;
    // Where the pointer that is down was last seen.
    Vec2 lastPoint_{0.0f};
    std::optional<int> pointer_;
};

}  // namespace tf
