#include "app/PointerRecorder.h"

#include <algorithm>
#include <cmath>

#include "app/Replay.h"

namespace tf {

const ReplayEvent* PointerRecorder::Note(UIEventSystem::PointerKind kind, Vec2 screen,
                                         int pointerId, double time) {
    using Kind = UIEventSystem::PointerKind;
    const bool finite = std::isfinite(screen.x) && std::isfinite(screen.y);
    if (kind == Kind::Down && !pointer_ && finite) {
        pointer_ = pointerId;
    }
    if (pointer_ != pointerId || (!finite && kind != Kind::Up)) {
        return nullptr;
    }
    if (!finite) {
        // The release still ends the press, where the pointer was last seen.
        screen = lastPoint_;
    }
    static constexpr ReplayEvent::Type Types[] = {ReplayEvent::Type::Down, ReplayEvent::Type::Drag,
                                                  ReplayEvent::Type::Up};
    if (kind == Kind::Up) {
        pointer_.reset();
    }
    // The reference screen holds every point a replay may give.
    const double rounded = Rounded(time);
    const Vec2 onScreen(std::clamp(screen.x, 0.0f, Replay::ScreenWidth),
                        std::clamp(screen.y, 0.0f, Replay::ScreenHeight));
    last_ = ReplayEvent::Pointer(rounded, Types[static_cast<int>(kind)], ReplayEvent::Space::Screen,
                                 onScreen);
    lastPoint_ = onScreen;
    return &*last_;
}

const ReplayEvent* PointerRecorder::NoteTyping(ReplayEvent event, double time) {
    if (event.IsPointer()) {
        return nullptr;
    }
    event.t = Rounded(time);
    last_ = std::move(event);
    return &*last_;
}

double PointerRecorder::Rounded(double time) const {
    // Times of a replay never go back. Microseconds keep the file readable and still name the
    // frame exactly.
    const double previous = last_ ? last_->t : 0.0;
    if (!std::isfinite(time)) {
        return previous;
    }
    return std::max(previous, std::round(time * 1e6) / 1e6);
}

}  // namespace tf
