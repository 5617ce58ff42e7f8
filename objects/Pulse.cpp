/*
 * Drives an object's scale with one endless back-and-forth tween whose setter multiplies the scale
 * recorded in Start. The first run begins in Start and later ones in OnEnable, both through Begin,
 * which sets out from minScale again. OnDisable ends the tween.
 */
#include "objects/Pulse.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace tf {

const FieldTable& Pulse::Fields() {
    using P = Pulse;
    static const FieldTable table =
        FieldTable::Of<P>(Field("minScale", &P::minScale), Field("maxScale", &P::maxScale),
                          Field("period", &P::period));
    return table;
}

void Pulse::Start() {
    authored_ = GetTransform().LocalScale();
    started_ = true;
    Begin();
}

// Before Start, authored_ still holds its default of 1, so beginning here would overwrite the real
// scale before it was recorded.
void Pulse::OnEnable() {
    if (started_) {
        Begin();
    }
}

void Pulse::OnDisable() {
    GetEngine().System<TweenSystem>().Kill(tween_);
}

void Pulse::SetFactor(float factor) {
    factor_ = factor;
    GetTransform().SetLocalScale(authored_ * factor);
}

void Pulse::Begin() {
    GetEngine().System<TweenSystem>().Kill(tween_);
    // The negated comparison also turns away a NaN period.
    if (!std::isfinite(minScale) || !std::isfinite(maxScale) || !(period > 0.0f) ||
        !std::isfinite(period)) {
        return;
    }
    SetFactor(minScale);
    tween_ = GetEngine().System<TweenSystem>().Play(
        Tween::Float([this] { return factor_; }, [this](float f) { SetFactor(f); }, maxScale,
                     period)
            .SetEasing(Easing::InOutSine)
            .SetLoops(TweenSettings::Endless, LoopType::Yoyo)
            .LinkTo(Object()));
}

}  // namespace tf
