#include "app/ReplayPlayer.h"

#include <algorithm>
#include <stdexcept>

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
    }
    return UIEventSystem::PointerKind::Move;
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
    const Vec3 screen = camera->WorldToScreenPoint(Vec3(event.point, 0.0f));
    return Vec2(screen.x, screen.y);
}

void ReplayPlayer::Feed(double time, const Scene& scene, const Sink& sink) {
    while (next_ < events_.size() && events_[next_].t <= time + TimeSlack) {
        const ReplayEvent& event = events_[next_++];
        sink(KindOf(event.type), ToScreen(event, scene));
        pressed_ = event.type != ReplayEvent::Type::Up;
    }
    if (pressed_ && next_ > 0 && next_ < events_.size()) {
        MoveAlong(time, scene, sink);
    }
}

void ReplayPlayer::MoveAlong(double time, const Scene& scene, const Sink& sink) const {
    const ReplayEvent& from = events_[next_ - 1];
    const ReplayEvent& to = events_[next_];
    const double span = to.t - from.t;
    if (span <= 0.0 || time <= from.t) {
        return;
    }
    const float along = static_cast<float>(std::clamp((time - from.t) / span, 0.0, 1.0));
    const Vec2 start = ToScreen(from, scene);
    const Vec2 end = ToScreen(to, scene);
    sink(UIEventSystem::PointerKind::Move, start + (end - start) * along);
}

}  // namespace tf
