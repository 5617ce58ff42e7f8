/*
 * Plays a screen's entrance with tweens and undoes it when the screen goes. OnEnable records the
 * authored alphas and positions, then starts one tween that drives Apply from 0 to 1 and, for a
 * title, another that pulses its font size. OnDisable kills both before Restore, so neither can
 * write over the restored values. The next enable records whatever it finds as authored, so the
 * restoring must be complete.
 */
#include "flow/ScreenIntro.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tf {

const FieldTable& ScreenIntro::Fields() {
    using S = ScreenIntro;
    static const FieldTable table =
        FieldTable::Of<S>(Field("duration", &S::duration), Field("slide", &S::slide),
                          Field("title", &S::title), Field("pulse", &S::pulse),
                          Field("pulsePeriod", &S::pulsePeriod), Field("shown", &S::shown));
    return table;
}

void ScreenIntro::Collect() {
    images_.clear();
    labels_.clear();
    slid_.clear();
    for (Image* image : Object().FindComponentsInDescendants<Image>(true)) {
        images_.push_back({Ref<Image>(image), image->colour.a});
    }
    for (Label* label : Object().FindComponentsInDescendants<Label>(true)) {
        labels_.push_back({Ref<Label>(label), label->colour.a});
    }
    // Only direct children are slid, as they carry their own descendants along; images and labels
    // are faded at every depth.
    for (SceneObject* child : Object().Children()) {
        if (auto* rect = child->FindComponent<RectTransform>()) {
            slid_.push_back({Ref<RectTransform>(rect), rect->anchoredPosition});
        }
    }
}

void ScreenIntro::Apply(float progress) {
    progress_ = progress;
    // The fade leads the slide a little, so the parts are seen arriving.
    const float alpha = std::clamp(progress * 1.6f, 0.0f, 1.0f);
    // Scaling the authored alpha keeps translucent parts translucent: at progress 0.5 the factor
    // is 0.8, so an authored 0.5 shows as 0.4.
    for (auto& [image, authored] : images_) {
        if (image.Present()) {
            image->colour.a = authored * alpha;
        }
    }
    for (auto& [label, authored] : labels_) {
        if (label.Present()) {
            label->colour.a = authored * alpha;
        }
    }
    for (auto& [rect, place] : slid_) {
        if (rect.Present()) {
            // With a slide of (0, -160), progress 0.75 leaves an offset of (0, -40). The OutBack
            // easing runs past 1, which carries a part briefly beyond its place; the clamp above
            // keeps alpha out of that.
            rect->anchoredPosition = place + slide * (1.0f - progress);
        }
    }
}

void ScreenIntro::OnEnable() {
    Collect();
    TweenSystem& tweens = GetEngine().System<TweenSystem>();
    if (duration > 0.0f) {
        // Outside an intro progress_ is 1, so without this the tween would have no distance to
        // cover.
        Apply(0.0f);
        intro_ = tweens.Play(Tween::Float([this] { return progress_; },
                                          [this](float p) { Apply(p); }, 1.0f, duration)
                                 .SetEasing(Easing::OutBack)
                                 .SetUnscaledTime(true)
                                 .LinkTo(Object()));
    }
    StartPulse();
    shown.Invoke();
}

void ScreenIntro::StartPulse() {
    if (!title.Present() || pulse == 0.0f || pulsePeriod <= 0.0f) {
        return;
    }
    titleSize_ = title->FontSize();
    // The lambdas hold their own Ref and test it at each call, in case the label goes away during
    // the pulse.
    Ref<Label> label = title;
    // One leg takes half the period and Yoyo plays it back: size 40 with pulse 0.1 and period 0.6
    // grows to 44 in 0.3 seconds and returns in 0.3. The delay lets the intro finish first.
    pulse_ = GetEngine().System<TweenSystem>().Play(
        Tween::Float([label] { return label.Present() ? label->FontSize() : 0.0f; },
                     [label](float size) {
                         if (label.Present()) {
                             label->SetFontSize(size);
                         }
                     },
                     titleSize_ * (1.0f + pulse), pulsePeriod * 0.5f)
            .SetEasing(Easing::InOutSine)
            .SetLoops(TweenSettings::Endless, LoopType::Yoyo)
            .SetStartDelay(duration)
            .SetUnscaledTime(true)
            .LinkTo(Object()));
}

void ScreenIntro::OnDisable() {
    TweenSystem& tweens = GetEngine().System<TweenSystem>();
    tweens.Kill(intro_);
    tweens.Kill(pulse_);
    Restore();
}

void ScreenIntro::Restore() {
    Apply(1.0f);
    // Zero means no pulse was started, so the title's size was never changed here.
    if (titleSize_ > 0.0f && title.Present()) {
        title->SetFontSize(titleSize_);
    }
    titleSize_ = 0.0f;
}

}  // namespace tf
