/*
 * Turns leg progress into eased progress. Ease settles the start, the end and the linear kind, and
 * hands the rest to Curved, which derives a curve family and a form from the kind's numeric value.
 * That arithmetic makes the order of the enumeration part of the logic: three forms per family,
 * with the flash kinds last. No state is kept between calls.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace tf {
namespace {

static_assert(EasingNames.size() == EasingCount, "every easing kind needs its name");

// FormOf casts a remainder of 0, 1 or 2 to this, so the order must match the enumeration's In,
// Out, InOut.
enum class Form { In, Out, InOut };

// Every family is written as its "in" curve; the out and in-out forms mirror it.
template <class In>
float Shaped(In in, Form form, float t) {
    switch (form) {
        case Form::In:
            return in(t);
        case Form::Out:
            return 1.0f - in(1.0f - t);
        case Form::InOut:
            // Each half is the in curve at half size, the second one mirrored: InQuad at t = 0.75
            // gives 1 - 0.5 * 0.25 = 0.875.
            return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
    }
    return t;
}

float InSine(float t) {
    return 1.0f - std::cos(t * Pi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give about 0.001 at 0, so 0 is answered separately; the out form
    // relies on it to reach 1.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}

// Sine to circular, in the order of the enumeration.
constexpr std::array<float (*)(float), 7> PowerFamilies = {InSine,  InQuad, InCubic, InQuart,
                                                           InQuint, InExpo, InCirc};

// Four parabolas, each later one lifted so that it peaks at 1. As k is w squared, the first
// reaches 1 at t = 1 / w, and the last ends at 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float w = 2.75f;
    if (t < 1.0f / w) {
        return k * t * t;
    }
    if (t < 2.0f / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

float Bounce(Form form, float t) {
    // The out form is the family's natural shape; in and in-out follow from it.
    return form == Form::Out ? OutBounce(t) : Shaped(InBounce, form, t);
}

float Back(Form form, float t, float overshoot) {
    const float s = form == Form::InOut ? overshoot * 1.525f : overshoot;
    // Below x = s / (s + 1) the bracket is negative, which gives the dip under 0; at x = 1 the
    // result is 1 for any s.
    return Shaped([s](float x) { return x * x * ((s + 1.0f) * x - s); }, form, t);
}

struct Elastic {
    float amplitude;
    float period;
    float shift;

    Elastic(float overshoot, float periodWanted, float defaultPeriod) {
        period = periodWanted > 0.0f ? periodWanted : defaultPeriod;
        amplitude = overshoot >= 1.0f ? overshoot : 1.0f;
        // Makes the sine equal -1 / amplitude at u = 0, so Wave(0, 0) is -1 and the curves meet
        // their end values. The amplitude must be at least 1 for asin to be defined.
        shift = period / (2.0f * Pi) * std::asin(1.0f / amplitude);
    }
    // The decaying wave around 0 at time u (u <= 0 before the end of an in curve).
    float Wave(float u, float decay) const {
        return amplitude * std::exp2(decay) * std::sin((u - shift) * 2.0f * Pi / period);
    }
};

float ElasticCurve(Form form, float t, float overshoot, float period) {
    switch (form) {
        case Form::In: {
            const Elastic e(overshoot, period, 0.3f);
            return -e.Wave(t - 1.0f, 10.0f * (t - 1.0f));
        }
        case Form::Out: {
            const Elastic e(overshoot, period, 0.3f);
            return e.Wave(t, -10.0f * t) + 1.0f;
        }
        case Form::InOut: {
            const Elastic e(overshoot, period, 0.45f);
            const float u = 2.0f * t - 1.0f;
            return u < 0.0f ? -0.5f * e.Wave(u, 10.0f * u) : 0.5f * e.Wave(u, -10.0f * u) + 1.0f;
        }
    }
    return t;
}

int FlashCount(float overshoot) {
    // Written negated so that NaN also yields one flash; the cap below keeps the cast within int.
    if (!(overshoot >= 1.0f)) {
        return 1;
    }
    return static_cast<int>(std::round(std::min(overshoot, 1.0e6f)));
}

// How whole the flashes are at time t.
float FlashStrength(float t, float period) {
    const float p = std::isfinite(period) ? std::clamp(period, -1.0f, 1.0f) : 0.0f;
    return p >= 0.0f ? 1.0f - p * t : 1.0f + p * (1.0f - t);
}

// Swings between start and end, one swing per flash, each swing shaped by the form; the fading
// pulls the swings towards plain linear progress.
float FlashCurve(std::optional<Form> form, float t, float overshoot, float period) {
    const int flashes = FlashCount(overshoot);
    const float s = t * static_cast<float>(flashes);
    // Holds t = 1 in the last swing instead of opening another. With two flashes, s = 2 gives
    // swing 1 and f = 1, a completed return to 0.
    const float swingIndex = std::min(std::floor(s), static_cast<float>(flashes - 1));
    const float f = s - swingIndex;
    const float shaped = form ? Shaped(InQuad, *form, f) : f;
    const bool outward = static_cast<long>(swingIndex) % 2 == 0;
    const float swing = outward ? shaped : 1.0f - shaped;
    return t + FlashStrength(t, period) * (swing - t);
}

Form FormOf(int index) {
    return static_cast<Form>(index % 3);
}

float Curved(Easing kind, float t, float overshoot, float period) {
    const int k = static_cast<int>(kind);
    if (kind < Easing::InElastic) {
        return Shaped(PowerFamilies[static_cast<size_t>((k - 1) / 3)], FormOf(k - 1), t);
    }
    if (kind < Easing::InBack) {
        return ElasticCurve(FormOf(k - 1), t, overshoot, period);
    }
    if (kind < Easing::InBounce) {
        return Back(FormOf(k - 1), t, overshoot);
    }
    if (kind < Easing::Flash) {
        return Bounce(FormOf(k - 1), t);
    }
    // Plain Flash has no form and sits before the three shaped kinds, which shifts their offset
    // from 1 to 2.
    const std::optional<Form> form =
        kind == Easing::Flash ? std::nullopt : std::optional<Form>(FormOf(k - 2));
    return FlashCurve(form, t, overshoot, period);
}

bool IsFlash(Easing kind) {
    return kind >= Easing::Flash;
}

}  // namespace

float Ease(Easing kind, float t, float overshoot, float period) {
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    // Flash curves go on to be computed at 1, since an even count may end back at 0.
    if (t >= 1.0f && !IsFlash(kind)) {
        return 1.0f;
    }
    t = std::min(t, 1.0f);
    return kind == Easing::Linear ? t : Curved(kind, t, overshoot, period);
}

std::string_view EasingName(Easing kind) {
    const auto index = static_cast<size_t>(kind);
    return index < EasingNames.size() ? EasingNames[index] : std::string_view("Unknown");
}

std::optional<Easing> EasingFromName(std::string_view name) {
    const auto* found = std::find(EasingNames.begin(), EasingNames.end(), name);
    if (found == EasingNames.end()) {
        return std::nullopt;
    }
    // The position in the table is the kind's value, so the names must stay in enumeration order.
    return static_cast<Easing>(found - EasingNames.begin());
}

}  // namespace tf
