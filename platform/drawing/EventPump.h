#pragma once

#include <optional>

#include "platform/drawing/InputSink.h"
#include "platform/drawing/PointerMapper.h"

union SDL_Event;
struct SDL_Keysym;
struct SDL_TouchFingerEvent;

namespace tf {

class DrawTarget;

// Takes the waiting window events off SDL's queue once a frame: mouse and touch become pointer
// events (see PointerMapper), typed text and the editing keys go to the sink (text only while
// the sink is typing), and
// closing the window is remembered. Mouse events SDL makes up from touches are skipped, so a
// finger is never two pointers.
class EventPump {
public:
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles every waiting event; false once the player asked to quit (closed the window).
    bool Pump(const DrawTarget& target, const InputSink& sink);
    bool QuitRequested() const { return quit_; }

private:
    void Handle(const SDL_Event& event, const DrawTarget& target, const InputSink& sink);
    void HandleFinger(const SDL_TouchFingerEvent& finger, const DrawTarget& target,
                      const InputSink& sink);
    void HandleKey(const SDL_Event& event, const InputSink& sink) const;
    void FollowTyping(const InputSink& sink);
    static std::optional<UIEventSystem::Key> EditKeyOf(const SDL_Keysym& pressed);

    bool eventsStarted_ = false;
    bool quit_ = false;
    PointerMapper pointers_;
};

}  // namespace tf
