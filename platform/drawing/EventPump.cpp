/*
 * Drains SDL's event queue and passes the input on to the sink's callbacks. Each Pump first brings
 * SDL's text input in line with the sink's typing state, then handles the waiting events one by
 * one: mouse and finger events go through the shared pointer tracker, text and edit keys straight
 * to the sink. A quit event only sets a flag, so the rest of the queue is still handled before
 * Pump returns false.
 */
#include "platform/drawing/EventPump.h"

#include <SDL.h>

#include "platform/drawing/DrawTarget.h"

namespace tf {
namespace {

Vec2 Point(int x, int y) {
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

bool FromTouch(Uint32 which) {
    // SDL can make mouse events out of touches and marks them with this id. They are dropped
    // because the finger events already report the same touch.
    return which == SDL_TOUCH_MOUSEID;
}

bool FromMouse(const SDL_TouchFingerEvent& finger) {
    // The reverse case: touches that SDL made out of the mouse, which would double each click.
    return finger.touchId == SDL_MOUSE_TOUCHID;
}

}  // namespace

// SDL counts subsystem starts, so the destructor quits only what was started successfully here.
EventPump::EventPump() : eventsStarted_(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {}

EventPump::~EventPump() {
    if (eventsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

bool EventPump::Pump(const DrawTarget& target, const InputSink& sink) {
    FollowTyping(sink);
    SDL_Event event;
    // If the events could not be started, nothing is polled and Pump goes on returning true.
    while (eventsStarted_ && SDL_PollEvent(&event) != 0) {
        Handle(event, target, sink);
    }
    return !quit_;
}

void EventPump::Handle(const SDL_Event& event, const DrawTarget& target, const InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && !FromTouch(event.button.which)) {
                const Vec2 at = Point(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    pointers_.MouseDown(at, target, sink);
                } else {
                    pointers_.MouseUp(at, target, sink);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (!FromTouch(event.motion.which)) {
                pointers_.MouseMove(Point(event.motion.x, event.motion.y), target, sink);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!FromMouse(event.tfinger)) {
                HandleFinger(event.tfinger, target, sink);
            }
            break;
        case SDL_TEXTINPUT:
            if (sink.text) {
                sink.text(event.text.text);
            }
            break;
        case SDL_KEYDOWN:
            HandleKey(event, sink);
            break;
        default:
            break;
    }
}

void EventPump::HandleFinger(const SDL_TouchFingerEvent& finger, const DrawTarget& target,
                             const InputSink& sink) {
    // SDL gives finger positions as fractions from 0 to 1, not in window units as for the mouse,
    // so the tracker has separate finger methods.
    const Vec2 at(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) {
        pointers_.FingerDown(finger.fingerId, at, target, sink);
    } else if (finger.type == SDL_FINGERMOTION) {
        pointers_.FingerMove(finger.fingerId, at, target, sink);
    } else {
        pointers_.FingerUp(finger.fingerId, at, target, sink);
    }
}

// SDL sends typed text only while its text input is on; it follows the game's editing.
void EventPump::FollowTyping(const InputSink& sink) {
    if (!eventsStarted_) {
        return;
    }
    // A sink without a typing callback counts as not typing, which turns text input off if it was
    // on.
    const bool typing = sink.typing && sink.typing();
    // SDL is called only when the two states differ, not on every pump.
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (typing) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

std::optional<UIEventSystem::Key> EventPump::EditKeyOf(const SDL_Keysym& pressed) {
    using Key = UIEventSystem::Key;
    struct KeyOf {
        SDL_Keycode sym;
        Key key;
    };
    static constexpr KeyOf Keys[] = {
        {SDLK_RETURN, Key::Submit},  {SDLK_KP_ENTER, Key::Submit},     {SDLK_ESCAPE, Key::Cancel},
        {SDLK_AC_BACK, Key::Cancel}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},        {SDLK_r, Key::Restart},
    };
    // A alone is typed text; with control it selects everything.
    if (pressed.sym == SDLK_a) {
        const bool control = (pressed.mod & KMOD_CTRL) != 0;
        return control ? std::optional<Key>(Key::SelectAll) : std::nullopt;
    }
    // Keys not in the table give nullopt, and HandleKey then sends nothing.
    for (const KeyOf& entry : Keys) {
        if (entry.sym == pressed.sym) {
            return entry.key;
        }
    }
    return std::nullopt;
}

void EventPump::HandleKey(const SDL_Event& event, const InputSink& sink) const {
    if (!sink.key) {
        return;
    }
    if (const std::optional<UIEventSystem::Key> key = EditKeyOf(event.key.keysym)) {
        // Held down, R would restart the level over and over.
        if (*key == UIEventSystem::Key::Restart && event.key.repeat != 0) {
            return;
        }
        // Repeats of the other keys do pass, so a held Backspace is sent again and again. Shift
        // goes along as a flag and does not change which key is reported.
        sink.key(*key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
    }
}

}  // namespace tf
