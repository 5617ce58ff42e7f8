#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/NumberCulture.h"

namespace tf {

// The text form of the numbers a tuning row shows and reads back, in the device's culture:
// ints as plain digits with a leading minus; floats in the general format with at most 7
// significant digits ("0.55", "1.234568E+07") and the culture's decimal separator.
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
};

}  // namespace tf
