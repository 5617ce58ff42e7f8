/*
 * Makes a droplet swell and shrink endlessly between two size factors, with its mass and trail
 * widths following. Start records the authored scale, mass and widths, checks the settings and
 * plays a back-and-forth tween whose steps all go through SetCurrentSize. Each step computes from
 * the recorded values, not the current ones, so nothing drifts; recording must therefore come
 * before the first size is set. Setters and Start share the same checks, but setters throw while
 * Start logs and leaves the droplet still.
 */
#include "ground/Liquid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/tween/TweenSystem.h"

namespace tf {
namespace {

// Why a size factor is refused, or null. Not-a-number fails every comparison.
const char* SizeProblem(float size) {
    // Infinity fails the upper bound, so it needs no test of its own.
    return size >= 0.0f && size <= Liquid::MaxSizeFactor ? nullptr
                                                         : "must be finite and within 0..1000";
}

const char* PeriodProblem(float seconds) {
    // There is no upper bound here, so infinity has to be refused by isfinite.
    return seconds >= 0.0f && std::isfinite(seconds) ? nullptr : "must be finite and 0 or more";
}

}  // namespace

const FieldTable& Liquid::Fields() {
    // Registered through the setters rather than as bare members, so values from content meet the
    // range checks.
    static const FieldTable table = FieldTable::Of<Liquid>(
        Field::Property<Liquid>("minSize", &Liquid::MinSize, &Liquid::SetMinSize),
        Field::Property<Liquid>("maxSize", &Liquid::MaxSize, &Liquid::SetMaxSize),
        Field::Property<Liquid>("minPeriod", &Liquid::MinPeriod, &Liquid::SetMinPeriod),
        Field::Property<Liquid>("maxPeriod", &Liquid::MaxPeriod, &Liquid::SetMaxPeriod));
    return table;
}

void Liquid::Refuse(const char* field, float value, const char* problem) const {
    throw std::invalid_argument(Where() + ": " + field + " " + problem + ", got " +
                                LogText::Number(value));
}

// The caller judges the value first and passes null when it is fine. Refuse throws, so a bad value
// never reaches the member and the old one stays.
void Liquid::Store(float& member, const char* field, float value, const char* problem) {
    if (problem != nullptr) {
        Refuse(field, value, problem);
    }
    member = value;
}

void Liquid::SetMinSize(float size) {
    Store(minSize, "minSize", size, SizeProblem(size));
}

void Liquid::SetMaxSize(float size) {
    Store(maxSize, "maxSize", size, SizeProblem(size));
}

void Liquid::SetMinPeriod(float seconds) {
    Store(minPeriod, "minPeriod", seconds, PeriodProblem(seconds));
}

void Liquid::SetMaxPeriod(float seconds) {
    Store(maxPeriod, "maxPeriod", seconds, PeriodProblem(seconds));
}

void Liquid::Start() {
    RecordAuthoredState();
    if (!SettingsValid()) {
        return;
    }
    StartPulse();
}

void Liquid::OnDestroy() {
    // The tween's callbacks hold `this`, and its link is to the object rather than to this
    // component, so it is ended here.
    pulse_.Kill();
}

void Liquid::RecordAuthoredState() {
    rb_ = Object().FindComponent<RigidBody2D>();
    // The two lists run in parallel: width i belongs to trail i, so they are cleared and filled
    // together.
    trails_.clear();
    initialTrailsWidths_.clear();
    for (TrailRenderer* trail : Object().FindComponentsInDescendants<TrailRenderer>()) {
        trails_.emplace_back(trail);
        initialTrailsWidths_.push_back(trail->widthMultiplier);
    }
    initialScale_ = GetTransform().LocalScale();
    if (rb_.Present()) {
        initialMass_ = rb_->Mass();
    } else {
        // Not fatal: without a body the scale and trails still pulse, and SetCurrentSize skips the
        // mass.
        Log::Error(Where() +
                   " has no 2D rigid body on its object; its mass cannot follow its size");
    }
}

// Bounds set by code past the setters get the same checks; the droplet then keeps its authored
// size rather than failing every frame.
bool Liquid::SettingsValid() const {
    struct Check {
        const char* field;
        float value;
        const char* problem;
    };
    const Check checks[] = {{"minSize", minSize, SizeProblem(minSize)},
                            {"maxSize", maxSize, SizeProblem(maxSize)},
                            {"minPeriod", minPeriod, PeriodProblem(minPeriod)},
                            {"maxPeriod", maxPeriod, PeriodProblem(maxPeriod)}};
    for (const Check& check : checks) {
        if (check.problem != nullptr) {
            Log::Error(Where() + ": field \"" + check.field + "\" " + check.problem + ", got " +
                       LogText::Number(check.value) + "; the droplet does not pulse");
            return false;
        }
    }
    return true;
}

void Liquid::StartPulse() {
    Random& random = Random::Shared();
    // The starting end, the duration and the delay are all random, so droplets that start together
    // do not pulse in step.
    const bool growFirst = random.Range(0, 2) == 1;
    const float from = growFirst ? minSize : maxSize;
    const float to = growFirst ? maxSize : minSize;
    SetCurrentSize(from);

    const float duration = random.Range(minPeriod, maxPeriod);
    // The tween gets an end value and a getter but no start value, so the size must already stand
    // at `from`.
    Tween pulse = Tween::Float([this] { return GetCurrentSize(); },
                               [this](float size) { SetCurrentSize(size); }, to, duration);
    // The duration covers one way, so 1.5 s means 3 s there and back. The delay is at most one
    // such leg, and the droplet waits at `from` meanwhile.
    pulse.SetLoops(TweenSettings::Endless, LoopType::Yoyo)
        .SetStartDelay(random.Range(0.0f, duration))
        .LinkTo(Ref<SceneObject>(Object()));
    pulse_ = GetEngine().System<TweenSystem>().Play(pulse);
}

// Keeps the raw size for the getter. Scale and mass are held within physical limits, but trail
// widths follow the raw size and reach 0 with it.
void Liquid::SetCurrentSize(float size) {
    currentSize_ = size;
    GetTransform().SetLocalScale(PhysicalScale(size));
    if (RigidBody2D* body = rb_.Get()) {
        body->SetMass(PhysicalMass(size));
    }
    for (std::size_t i = 0; i < trails_.size(); ++i) {
        if (TrailRenderer* trail = trails_[i].Get()) {
            trail->widthMultiplier = initialTrailsWidths_[i] * size;
        }
    }
}

// Pulses x and y only; z keeps its authored value. Sizes under MinPhysicalSize are treated as
// MinPhysicalSize.
Vec3 Liquid::PhysicalScale(float size) {
    const float physical = std::max(size, MinPhysicalSize);
    const auto axis = [&](float authored) {
        const float scaled = authored * physical;
        if (std::abs(scaled) <= PhysicsLimits2D::MaxScale) {
            return scaled;
        }
        WarnClamped(size);
        // Keeps the sign, so a droplet mirrored by a negative scale stays mirrored when clamped.
        return std::copysign(PhysicsLimits2D::MaxScale, scaled);
    };
    return Vec3(axis(initialScale_.x), axis(initialScale_.y), initialScale_.z);
}

float Liquid::PhysicalMass(float size) {
    const float physical = std::max(size, MinPhysicalSize);
    // Mass follows the cube of the size, as volume does: an authored mass of 2 at size 3 gives 54
    // before the limits.
    const float mass = initialMass_ * physical * physical * physical;
    // Written as a negation so that a not-a-number mass is also caught and replaced by the
    // maximum.
    if (!(mass <= PhysicsLimits2D::MaxMass)) {
        WarnClamped(size);
        return PhysicsLimits2D::MaxMass;
    }
    // A light droplet near size 0 stays at the world's smallest mass, silently: that is the pulse.
    return std::max(mass, PhysicsLimits2D::MinMass);
}

// Can be reached by both axes and the mass at every step of the pulse; the flag holds it to one
// warning per droplet.
void Liquid::WarnClamped(float size) {
    if (!clampWarned_) {
        clampWarned_ = true;
        Log::Warning(Where() + ": at size " + LogText::Number(size) +
                     " its scale or mass passes the physics limits; they are clamped");
    }
}

}  // namespace tf
