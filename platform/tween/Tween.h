#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenOptions.h"

namespace tf {

// The recipe for one tween: what it changes, towards what, over how long, with which easing and
// loops. A plain copyable value; TweenSystem::Play (or a sequence) runs a copy of it. Durations
// are seconds; the start value is read when the tween starts, after its start delay.
class Tween : public TweenOptions<Tween> {
public:
    enum class Kind { Float, Position, LookAt, IdleInterval };
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    static constexpr Easing DefaultEasing = Easing::OutQuad;

    // A float read through the getter at start and written through the setter, to endValue.
    static Tween Float(Getter getter, Setter setter, float endValue, float duration);
    // The object's world position, in a straight line to target.
    static Tween Move(Ref<SceneObject> object, const Vec3& target, float duration);
    // Turns the object until its forward axis points at the world point, world up as up.
    static Tween LookAt(Ref<SceneObject> object, const Vec3& point, float duration);
    // Changes nothing for a while; a pause inside a sequence.
    static Tween IdleInterval(float duration);

    Tween& SetEasing(Easing kind, float overshoot = DefaultOvershoot, float period = 0.0f);
    // The end value, target or look-at point counts from the start value or position.
    Tween& SetRelative(bool relative = true);

    Kind GetKind() const { return kind_; }
    float Duration() const { return duration_; }
    // Start delay plus every loop; infinite for endless loops.
    double Span() const;
    Easing EasingKind() const { return easing_; }
    float Overshoot() const { return overshoot_; }
    float EasingPeriod() const { return easingPeriod_; }
    bool Relative() const { return relative_; }

    const Getter& GetGetter() const { return getter_; }
    const Setter& GetSetter() const { return setter_; }
    const Ref<SceneObject>& Target() const { return target_; }
    float EndValue() const { return endValue_; }
    // The move's target or the look-at point.
    const Vec3& EndPoint() const { return endPoint_; }

private:
    Tween(Kind kind, float duration);
    // A move or look-at of `object`; `what` names the tween in the error when it is missing.
    static Tween OfObject(Kind kind, Ref<SceneObject> object, const Vec3& endPoint, float duration,
                          const char* what);

    Kind kind_;
    float duration_;
    Easing easing_ = DefaultEasing;
    float overshoot_ = DefaultOvershoot;
    float easingPeriod_ = 0.0f;
    bool relative_ = false;
    Getter getter_;
    Setter setter_;
    Ref<SceneObject> target_;
    float endValue_ = 0.0f;
    Vec3 endPoint_{0.0f};
};

}  // namespace tf
