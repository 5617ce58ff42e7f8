#pragma once

#include <cstdint>
#include <map>

#include "platform/core/Math.h"
#include "platform/drawing/InputSink.h"

namespace tf {

class DrawTarget;

// Turns mouse and finger events of a window into the game's pointer events: positions from the
// window's input units (origin top left) to screen pixels through the target's fit, the mouse as
// pointer 0 and each finger as the lowest free id from 1 on. A press that starts in a bar beside
// the screen is not the game's and is dropped with its moves and release; a press that starts on
// the screen follows the pointer wherever it goes.
class PointerMapper {
public:
    static constexpr int MousePointer = 0;

    void MouseDown(Vec2 inputPoint, const DrawTarget& target, const InputSink& sink);
    void MouseMove(Vec2 inputPoint, const DrawTarget& target, const InputSink& sink);
    void MouseUp(Vec2 inputPoint, const DrawTarget& target, const InputSink& sink);

    // `normalised`: 0..1 across the window, as touch devices report.
    void FingerDown(std::int64_t finger, Vec2 normalised, const DrawTarget& target,
                    const InputSink& sink);
    void FingerMove(std::int64_t finger, Vec2 normalised, const DrawTarget& target,
                    const InputSink& sink);
    void FingerUp(std::int64_t finger, Vec2 normalised, const DrawTarget& target,
                  const InputSink& sink);

    bool MousePressed() const { return mousePressed_; }
    // Fingers on the screen now.
    std::size_t FingersDown() const { return fingers_.size(); }

private:
    int FreeFingerId() const;
    static void Send(const InputSink& sink, UIEventSystem::PointerKind kind, Vec2 screen, int id);

    bool mousePressed_ = false;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace tf
