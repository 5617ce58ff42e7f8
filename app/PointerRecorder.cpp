#include "app/PointerRecorder.h"

#include <algorithm>
#include <cmath>

namespace tf {

void PointerRecorder::Note(UIEventSystem::PointerKind kind, Vec2 screen, int pointerId,
                           double time) {
    using Kind = UIEventSystem::PointerKind;
    if (kind == Kind::Down && !pointer_) {
        pointer_ = pointerId;
    }
    if (pointer_ != pointerId) {
        return;
    }
    static constexpr ReplayEvent::Type Types[] = {ReplayEvent::Type::Down, ReplayEvent::Type::Drag,
                                                  ReplayEvent::Type::Up};
    if (kind == Kind::Up) {
        pointer_.reset();
    }
    // Microseconds keep the file readable and still name the frame exactly; the reference
    // screen holds every point a replay may give.
    const double rounded = std::round(time * 1e6) / 1e6;
    const Vec2 onScreen(std::clamp(screen.x, 0.0f, Replay::ScreenWidth),
                        std::clamp(screen.y, 0.0f, Replay::ScreenHeight));
    recorded_.events.push_back(
        ReplayEvent{rounded, Types[static_cast<int>(kind)], ReplayEvent::Space::Screen, onScreen});
}

}  // namespace tf
