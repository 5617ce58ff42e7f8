/*
 * Plays a replay's events into the input sinks as the frame time reaches them. Feed sends all
 * events that are due, in order, and then, while the pointer is down, MoveAlong adds a move part
 * of the way towards the next pointer event. Both work out world points through the scene's camera
 * at that moment, so a moving camera changes where they land. next_ marks the first event not yet
 * sent, pressed_ whether a press is open, and stopped_ ends playback after a refused point.
 */
#include "app/ReplayPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/Replay.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace tf {
namespace {

// Events this close after the frame's time still fall into it: recorded times are rounded to
// microseconds, and frames are 1/60 s apart.
constexpr double TimeSlack = 1e-4;

UIEventSystem::PointerKind KindOf(ReplayEvent::Type type) {
    switch (type) {
        case ReplayEvent::Type::Down:
            return UIEventSystem::PointerKind::Down;
        case ReplayEvent::Type::Drag:
            return UIEventSystem::PointerKind::Move;
        case ReplayEvent::Type::Up:
            return UIEventSystem::PointerKind::Up;
        // Feed sends these to the typing sink before it would ask for a pointer kind.
        case ReplayEvent::Type::Key:
        case ReplayEvent::Type::Text:
            break;
    }
    return UIEventSystem::PointerKind::Move;
}

// Tenths of a pixel say enough.
std::string PixelText(Vec2 screen) {
    // Rounds in double, so the text stays short: 12.34 becomes 12.3, which as a float widened
    // later would show stray digits.
    const auto tenths = [](float value) {
        return std::round(static_cast<double>(value) * 10.0) / 10.0;
    };
    return Replay::PointText(tenths(screen.x), tenths(screen.y));
}

}  // namespace

Vec2 ReplayPlayer::ToScreen(const ReplayEvent& event, const Scene& scene) {
    if (event.space == ReplayEvent::Space::Screen) {
        return event.point;
    }
    const Camera* camera = Camera::Main(scene);
    if (camera == nullptr) {
        throw std::runtime_error("the replay gives world points, but the scene has no camera");
    }
    // World points are taken on the plane z = 0.
    const Vec3 screen = camera->WorldToScreenPoint(Vec3(event.point, 0.0f));
    return Vec2(screen.x, screen.y);
}

bool ReplayPlayer::OnScreen(Vec2 screen) {
    return screen.x >= 0.0f && screen.x <= Replay::ScreenWidth && screen.y >= 0.0f &&
           screen.y <= Replay::ScreenHeight;
}

Vec2 ReplayPlayer::OntoScreen(Vec2 screen) {
    return Vec2(std::clamp(screen.x, 0.0f, Replay::ScreenWidth),
                std::clamp(screen.y, 0.0f, Replay::ScreenHeight));
}

Result<void> ReplayPlayer::Feed(double time, const Scene& scene, const Sink& sink,
                                const TypingSink& typing) {
    // An event at 1.00005 is sent in the frame at 1.0, being within the slack. One long frame may
    // send many.
    while (!stopped_ && next_ < events_.size() && events_[next_].t <= time + TimeSlack) {
        const ReplayEvent& event = events_[next_];
        if (!event.IsPointer()) {
            // Moves on even without a typing sink, so keys never hold up the pointer events behind
            // them.
            ++next_;
            if (typing) {
                typing(event);
            }
            continue;
        }
        Vec2 screen = ToScreen(event, scene);
        if (!OnScreen(screen) && offScreen_ == OffScreen::Refuse) {
            // next_ stays on the refused event, and every later Feed sends nothing and returns
            // success, so the problem is reported once.
            stopped_ = true;
            return OffScreenProblem(next_, screen);
        }
        ++next_;
        sink(KindOf(event.type), OntoScreen(screen));
        pressed_ = event.type != ReplayEvent::Type::Up;
    }
    if (!stopped_ && pressed_) {
        MoveAlong(time, scene, sink);
    }
    return {};
}

std::optional<std::size_t> ReplayPlayer::LastPointerSent() const {
    // Counts one above the index it looks at, so the unsigned value never goes below zero.
    for (std::size_t i = next_; i > 0; --i) {
        if (events_[i - 1].IsPointer()) {
            return i - 1;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ReplayPlayer::NextPointerDue() const {
    for (std::size_t i = next_; i < events_.size(); ++i) {
        if (events_[i].IsPointer()) {
            return i;
        }
    }
    return std::nullopt;
}

Problem ReplayPlayer::OffScreenProblem(std::size_t index, Vec2 screen) const {
    const ReplayEvent& event = events_[index];
    const bool world = event.space == ReplayEvent::Space::World;
    return Problem{
        .message = "events[" + std::to_string(index) + "]." + (world ? "world" : "screen") + ": " +
                   Replay::PointText(event.point.x, event.point.y) +
                   " lies off the screen when it is due (at screen pixels " + PixelText(screen) +
                   "); every point of a replay must be on the 720 x 1280 screen"};
}

// The moves between two events lie on the straight line in screen pixels, kept on the screen
// when the camera has carried an end off it since.
void ReplayPlayer::MoveAlong(double time, const Scene& scene, const Sink& sink) const {
    const std::optional<std::size_t> last = LastPointerSent();
    const std::optional<std::size_t> due = NextPointerDue();
    // Without a later pointer event there is nothing to move towards, and the pointer rests.
    if (!last || !due) {
        return;
    }
    const ReplayEvent& from = events_[*last];
    const ReplayEvent& to = events_[*due];
    const double span = to.t - from.t;
    // Keeps the division below from a zero span, and skips the move when the slack let an event in
    // slightly ahead of its time.
    if (span <= 0.0 || time <= from.t) {
        return;
    }
    // From 1.0 s at x = 100 to 1.5 s at x = 200, a frame at 1.1 s gives 0.2 and x = 120.
    const float along = static_cast<float>(std::clamp((time - from.t) / span, 0.0, 1.0));
    const Vec2 start = ToScreen(from, scene);
    const Vec2 end = ToScreen(to, scene);
    const Vec2 at = start + (end - start) * along;
    if (std::isfinite(at.x) && std::isfinite(at.y)) {
        sink(UIEventSystem::PointerKind::Move, OntoScreen(at));
    }
}

}  // namespace tf
