#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tf {

// Numbers as text, the same on every build: the shortest decimal that reads back as exactly the
// same value (0.1f is "0.1"), written plain or with an exponent, whichever is shorter (plain on
// a tie), and whole-text parsing that takes what that writes. Not every C++ library the game
// builds with can do either for floating point, so the game does it here once.
class FloatText {
public:
    static std::string Shortest(double value);
    static std::string Shortest(float value);
    // The float's shortest text read as a double: 0.1f becomes 0.1, not 0.100000001490116.
    static double ShortestDouble(float value);

    // The value with at most `precision` significant digits, as printf's %g writes it.
    static std::string General(double value, int precision);

    // The whole text as a number: an optional '-', digits with an optional point and exponent,
    // or inf / infinity / nan. Nothing for anything else (spaces, '+', hex, trailing text) and
    // for a finite text too large for a double.
    static std::optional<double> Parse(std::string_view text);
    // The same, read straight as a float (not through a double, which can round twice).
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace tf
