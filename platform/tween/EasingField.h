#pragma once

#include <array>
#include <span>

#include "platform/fields/EnumName.h"
#include "platform/tween/Easing.h"

namespace tf {

// Easing kinds as content fields, by their names in EasingNames ("InOutQuad"). Header only, so
// the tween library itself needs nothing of the content library.
inline constexpr std::array<EnumName<Easing>, EasingCount> EasingFieldNames = [] {
    std::array<EnumName<Easing>, EasingCount> names{};
    for (int i = 0; i < EasingCount; ++i) {
        names[static_cast<std::size_t>(i)] = {static_cast<Easing>(i),
                                              EasingNames[static_cast<std::size_t>(i)]};
    }
    return names;
}();

inline std::span<const EnumName<Easing>> EnumNames(Easing) {
    return EasingFieldNames;
}

}  // namespace tf
