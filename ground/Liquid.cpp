#include "ground/Liquid.h"

#include <cmath>
#include <string>

#include "platform/content/FieldTable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/tween/TweenSystem.h"

namespace tf {
namespace {

bool PositiveFinite(float value) {
    return value > 0.0f && std::isfinite(value);
}

}  // namespace

const FieldTable& Liquid::Fields() {
    static const FieldTable table = FieldTable::Of<Liquid>(
        Field("minSize", &Liquid::minSize), Field("maxSize", &Liquid::maxSize),
        Field("minPeriod", &Liquid::minPeriod), Field("maxPeriod", &Liquid::maxPeriod));
    return table;
}

void Liquid::Start() {
    RecordAuthoredState();
    if (!SettingsValid()) {
        return;
    }
    StartPulse();
}

void Liquid::OnDestroy() {
    pulse_.Kill();
}

void Liquid::RecordAuthoredState() {
    rb_ = Object().FindComponent<RigidBody2D>();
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
        Log::Error(Where() +
                   " has no 2D rigid body on its object; its mass cannot follow its size");
    }
}

// A size of 0 or less would leave the body without mass, and a period must be a duration. The
// droplet then keeps its authored size rather than failing every frame.
bool Liquid::SettingsValid() const {
    const char* bad = !PositiveFinite(minSize)                           ? "minSize"
                      : !PositiveFinite(maxSize)                         ? "maxSize"
                      : !(minPeriod >= 0.0f && std::isfinite(minPeriod)) ? "minPeriod"
                      : !(maxPeriod >= 0.0f && std::isfinite(maxPeriod)) ? "maxPeriod"
                                                                         : nullptr;
    if (bad != nullptr) {
        Log::Error(Where() + ": field \"" + bad +
                   "\" is out of range (sizes above 0, periods 0 or more); the droplet does not "
                   "pulse");
    }
    return bad == nullptr;
}

void Liquid::StartPulse() {
    Random& random = Random::Shared();
    const bool growFirst = random.Range(0, 2) == 1;
    const float from = growFirst ? minSize : maxSize;
    const float to = growFirst ? maxSize : minSize;
    SetCurrentSize(from);

    const float duration = random.Range(minPeriod, maxPeriod);
    Tween pulse = Tween::Float([this] { return GetCurrentSize(); },
                               [this](float size) { SetCurrentSize(size); }, to, duration);
    pulse.SetLoops(TweenSettings::Endless, LoopType::Yoyo)
        .SetStartDelay(random.Range(0.0f, duration))
        .LinkTo(Ref<SceneObject>(Object()));
    pulse_ = GetEngine().System<TweenSystem>().Play(pulse);
}

void Liquid::SetCurrentSize(float size) {
    currentSize_ = size;
    GetTransform().SetLocalScale(
        Vec3(initialScale_.x * size, initialScale_.y * size, initialScale_.z));
    if (RigidBody2D* body = rb_.Get()) {
        body->SetMass(initialMass_ * size * size * size);
    }
    for (std::size_t i = 0; i < trails_.size(); ++i) {
        if (TrailRenderer* trail = trails_[i].Get()) {
            trail->widthMultiplier = initialTrailsWidths_[i] * size;
        }
    }
}

std::string Liquid::Where() const {
    return "Liquid on \"" + Object().Path() + "\"";
}

}  // namespace tf
