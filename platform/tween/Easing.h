#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tf {

// How a tween's progress (0..1 of a leg's time) maps to progress of its value. Content names the
// kinds by the names in EasingNames.
enum class Easing {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr int EasingCount = static_cast<int>(Easing::InOutFlash) + 1;

// Indexed by the kind's value.
inline constexpr std::array<std::string_view, EasingCount> EasingNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",    "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",     "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",  "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",   "OutBounce",
    "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};

// Back curves overshoot by this much unless told otherwise.
inline constexpr float DefaultOvershoot = 1.70158f;

// The eased progress at leg progress t (clamped to 0..1); exactly 0 at 0 and 1 at 1, except that
// flash curves with an even number of flashes end where they began.
// overshoot: how far back curves overshoot; the amplitude of elastic curves (at least 1); the
// number of flashes of flash curves (rounded, at least 1).
// period: the oscillation period of elastic curves (0 picks 0.3, or 0.45 for in-out); for flash
// curves, -1..1, how the flashes fade: 0 keeps them whole, 1 fades them out towards the end,
// -1 starts them faded and lets them grow.
float Ease(Easing kind, float t, float overshoot = DefaultOvershoot, float period = 0.0f);

std::string_view EasingName(Easing kind);
// The kind with that name, or nothing for an unknown name.
std::optional<Easing> EasingFromName(std::string_view name);

}  // namespace tf
