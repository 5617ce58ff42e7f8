#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/EditKey.h"

namespace tf {

// One timed event of a replay: a press, a move (a drag once past the threshold) or a release,
// at a world point or a point of the reference screen; or, for the text input being edited, a
// key (with the selection key held or not) or typed text.
struct ReplayEvent {
    enum class Type { Down, Drag, Up, Key, Text };
    enum class Space { World, Screen };

    // Seconds of the replay clock since the first game started: real (unscaled) frame time, so
    // it runs on while the game's time is paused (the tuning panel open).
    double t = 0.0;
    Type type = Type::Down;
    Space space = Space::Screen;
    Vec2 point{0.0f};
    // Key events.
    EditKey key = EditKey::Submit;
    bool shift = false;
    // Text events: UTF-8 as typed.
    std::string text;

    static ReplayEvent Pointer(double t, Type type, Space space, Vec2 point) {
        ReplayEvent event;
        event.t = t;
        event.type = type;
        event.space = space;
        event.point = point;
        return event;
    }

    bool IsPointer() const { return type == Type::Down || type == Type::Drag || type == Type::Up; }

    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

}  // namespace tf
