#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/content/ContentResult.h"
#include "platform/core/Math.h"
#include "platform/device/NumberCulture.h"

namespace tf {

// The text form of the numbers a tuning row shows and reads back, in the device's culture:
// ints as plain digits with a leading minus; floats in the general format with at most 7
// significant digits ("0.55", "1.234568E+07") and the culture's decimal separator. A 3-vector's
// entry in the preference store has a text form of its own, the same under every locale.
class TuningText {
public:
    TuningText() = delete;

    static std::string FormatInt(int value);
    static std::string FormatFloat(float value,
                                   const NumberCulture& culture = NumberCulture::Current());

    // White space around, a leading sign, then digits; nullopt for anything else, or a number
    // past the int range.
    static std::optional<int> ParseInt(std::string_view text);
    // White space around, a leading sign, digits with the culture's group separators before the
    // decimal separator, decimals and an exponent. A number past the float range (or an
    // infinity or NaN) is refused as well: a row never hands the game a value it cannot use.
    static std::optional<float> ParseFloat(std::string_view text,
                                           const NumberCulture& culture = NumberCulture::Current());

    // The forms above for an int or a float, in the device's culture, for rows written once
    // for both.
    template <class T>
    static std::string Format(T value) {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);
        if constexpr (std::is_same_v<T, int>) {
            return FormatInt(value);
        } else {
            return FormatFloat(value);
        }
    }
    template <class T>
    static std::optional<T> Parse(std::string_view text) {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);
        if constexpr (std::is_same_v<T, int>) {
            return ParseInt(text);
        } else {
            return ParseFloat(text);
        }
    }

    // "x|y|z", each in the general format with at most 7 significant digits and a '.' decimal
    // point, whatever the locale: (1, 2.5, -3) is "1|2.5|-3".
    static std::string SerializeVector3(Vec3 vector);
    // That form, or the one older versions wrote under a decimal-comma locale ("0,5|-3,5|2").
    // Anything else is an error with the message of the way it fails.
    static ContentResult<Vec3> DeserializeVector3(std::string_view text);
};

}  // namespace tf
