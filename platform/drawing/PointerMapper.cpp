/*
 * Tracks which presses belong to the game and forwards only their events. A press is recorded when
 * it starts on the screen; moves and releases are sent only for recorded presses, so one that was
 * turned away stays silent to its end.
 */
#include "platform/drawing/PointerMapper.h"

#include "platform/drawing/DrawTarget.h"

namespace tf {
namespace {

using Kind = UIEventSystem::PointerKind;

// A touch at (0.5, 0.25) in an 800 by 600 window is input point (400, 150).
Vec2 FromNormalised(Vec2 normalised, const DrawTarget& target) {
    return target.InputToScreen(normalised * target.InputSize());
}

}  // namespace

void PointerMapper::Send(const InputSink& sink, Kind kind, Vec2 screen, int id) {
    // Calling an empty std::function would throw; presses are still tracked without a receiver.
    if (sink.pointer) {
        sink.pointer(kind, screen, id);
    }
}

void PointerMapper::MouseDown(Vec2 inputPoint, const DrawTarget& target, const InputSink& sink) {
    const Vec2 screen = target.InputToScreen(inputPoint);
    if (mousePressed_ || !target.Fit().OnScreen(screen)) {
        return;
    }
    mousePressed_ = true;
    Send(sink, Kind::Down, screen, MousePointer);
}

void PointerMapper::MouseMove(Vec2 inputPoint, const DrawTarget& target, const InputSink& sink) {
    if (mousePressed_) {
        Send(sink, Kind::Move, target.InputToScreen(inputPoint), MousePointer);
    }
}

void PointerMapper::MouseUp(Vec2 inputPoint, const DrawTarget& target, const InputSink& sink) {
    if (mousePressed_) {
        mousePressed_ = false;
        Send(sink, Kind::Up, target.InputToScreen(inputPoint), MousePointer);
    }
}

int PointerMapper::FreeFingerId() const {
    // Ends at the latest one past the number of fingers held. With ids 1 and 3 taken it returns 2.
    for (int id = 1;; ++id) {
        bool taken = false;
        for (const auto& entry : fingers_) {
            taken = taken || entry.second == id;
        }
        if (!taken) {
            return id;
        }
    }
}

void PointerMapper::FingerDown(std::int64_t finger, Vec2 normalised, const DrawTarget& target,
                               const InputSink& sink) {
    const Vec2 screen = FromNormalised(normalised, target);
    // A second down for a finger already held is ignored, so it keeps its id.
    if (fingers_.contains(finger) || !target.Fit().OnScreen(screen)) {
        return;
    }
    const int id = FreeFingerId();
    fingers_.emplace(finger, id);
    Send(sink, Kind::Down, screen, id);
}

void PointerMapper::FingerMove(std::int64_t finger, Vec2 normalised, const DrawTarget& target,
                               const InputSink& sink) {
    if (auto found = fingers_.find(finger); found != fingers_.end()) {
        Send(sink, Kind::Move, FromNormalised(normalised, target), found->second);
    }
}

void PointerMapper::FingerUp(std::int64_t finger, Vec2 normalised, const DrawTarget& target,
                             const InputSink& sink) {
    if (auto found = fingers_.find(finger); found != fingers_.end()) {
        // Copied out first, because erasing invalidates the iterator. The id is free for the next
        // finger from then on.
        const int id = found->second;
        fingers_.erase(found);
        Send(sink, Kind::Up, FromNormalised(normalised, target), id);
    }
}

}  // namespace tf
