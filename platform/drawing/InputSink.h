#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

// Where the player's input goes once it is in the game's terms: pointer presses, moves and
// releases in screen pixels (origin bottom left), typed text and keys. Usually the UI event
// system; a recorder can listen in between. Empty functions drop that kind of input.
struct InputSink {
    std::function<void(UIEventSystem::PointerKind kind, Vec2 screen, int pointerId)> pointer;
    std::function<void(std::string utf8)> text;
    // `extend`: the selection key (shift) is held.
    std::function<void(UIEventSystem::Key key, bool extend)> key;
    // Whether a text input is being edited, so the platform should deliver typed text (and
    // show its on-screen keyboard where it has one); empty means never.
    std::function<bool()> typing;

    // Queues everything on the event system, for its next input slot.
    static InputSink For(UIEventSystem& events);
};

}  // namespace tf
