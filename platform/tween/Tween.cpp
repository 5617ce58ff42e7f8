/*
 * Builds and checks tween recipes; playing them happens elsewhere. The factories refuse missing
 * accessors or objects, then go through the private constructor, which checks the duration, so a
 * bad recipe throws std::invalid_argument where it is made. The setters change the recipe in place
 * and return it for chaining.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace tf {
namespace {

void RequireObject(const Ref<SceneObject>& object, const char* what) {
    if (!object.Present()) {
        throw std::invalid_argument(std::string(what) + " needs a present scene object");
    }
}

}  // namespace

Tween::Tween(Kind kind, float duration) : kind_(kind), duration_(duration) {
    // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
    // and needs the isfinite check. Zero is accepted.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        throw std::invalid_argument("tween duration must be 0 or more seconds, got " +
                                    std::to_string(duration));
    }
}

Tween Tween::Float(Getter getter, Setter setter, float endValue, float duration) {
    if (!getter || !setter) {
        throw std::invalid_argument("a float tween needs a getter and a setter");
    }
    Tween tween(Kind::Float, duration);
    tween.getter_ = std::move(getter);
    tween.setter_ = std::move(setter);
    tween.endValue_ = endValue;
    return tween;
}

Tween Tween::Move(Ref<SceneObject> object, const Vec3& target, float duration) {
    return OfObject(Kind::Position, std::move(object), target, duration, "a move tween");
}

Tween Tween::LookAt(Ref<SceneObject> object, const Vec3& point, float duration) {
    return OfObject(Kind::LookAt, std::move(object), point, duration, "a look-at tween");
}

Tween Tween::OfObject(Kind kind, Ref<SceneObject> object, const Vec3& endPoint, float duration,
                      const char* what) {
    // Checks presence at this moment only; the object may still be destroyed before or during
    // play.
    RequireObject(object, what);
    Tween tween(kind, duration);
    tween.target_ = std::move(object);
    tween.endPoint_ = endPoint;
    return tween;
}

Tween Tween::IdleInterval(float duration) {
    return Tween(Kind::IdleInterval, duration);
}

Tween& Tween::SetEasing(Easing kind, float overshoot, float period) {
    // Both checks come before the first assignment, so a throw leaves the easing as it was.
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) >= EasingCount) {
        throw std::invalid_argument("unknown easing kind " +
                                    std::to_string(static_cast<int>(kind)));
    }
    if (!std::isfinite(overshoot) || !std::isfinite(period)) {
        throw std::invalid_argument("easing overshoot and period must be finite");
    }
    easing_ = kind;
    overshoot_ = overshoot;
    easingPeriod_ = period;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

double Tween::Span() const {
    // Endless is -1, so the formula below would subtract a leg instead. For a finite tween, delay
    // 0.5, duration 2 and 3 loops give 0.5 + 2 * 3 = 6.5 seconds.
    if (settings_.loops == TweenSettings::Endless) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(settings_.startDelay) +
           static_cast<double>(duration_) * settings_.loops;
}

}  // namespace tf
