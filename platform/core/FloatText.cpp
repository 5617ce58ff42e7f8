/*
 * Turns floating-point numbers into the shortest decimal text that reads back unchanged, and turns
 * such text back into numbers. Writing tries rising digit counts in scientific form, reads each
 * try back with the parser of the value's own type, and lays the first match out plain or with an
 * exponent. Reading filters the start of the text itself, then accepts what strtod or strtof makes
 * of it only when the whole text was used.
 */
#include "platform/core/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tf {
namespace {

// NaN has no order, so its sign has to come from signbit; an infinity can simply be compared with
// 0.
std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    return value > 0 ? "inf" : "-inf";
}

// The value with `digits` significant digits in "d.ddde±x" form.
std::string Scientific(double value, int digits) {
    // With 17 digits the longest finite text, sign and e-308 included, is 24 characters.
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return text;
}

// Rewrites "-d.ddde±x" both ways and keeps the shorter one, plain on a tie. A whole number
// written plain shows its exact digits (as printf's %f does), not the shortest ones and zeros.
std::string Shorter(const std::string& scientific, double value) {
    // Example: 1500 arrives as "1.5e+03", giving digits "15" and exponent 3; plain "1500" beats
    // the seven characters of the other form.
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const std::string sign = negative ? "-" : "";

    // The exponent gets at least two digits, as printf writes it, which also counts in the length
    // comparison: 100000 becomes "1e+05", one character shorter than plain.
    std::string exponentText = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponentText.size() < 2) {
        exponentText = "0" + exponentText;
    }
    std::string withExponent = sign + digits.substr(0, 1);
    if (digits.size() > 1) {
        withExponent += "." + digits.substr(1);
    }
    withExponent += (exponent < 0 ? "e-" : "e+") + exponentText;

    std::string plain;
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        // 0.00015 has exponent -4, so three zeros go before "15"; both forms take 7 characters and
        // the tie goes to plain.
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // The largest double has 309 digits before the point, so it fits. The sign is left off
        // here because it is added below.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        plain = whole;
    } else {
        // 12.5 is "1.25e+01": exponent 1 puts the point after two digits.
        const auto point = static_cast<std::size_t>(exponent + 1);
        plain = digits.substr(0, point) + "." + digits.substr(point);
    }
    plain = sign + plain;
    return plain.size() <= withExponent.size() ? plain : withExponent;
}

// The fewest significant digits whose correctly rounded text reads back as the value.
template <typename T, typename Read>
std::string ShortestOf(T value, int maxDigits, Read read) {
    if (!std::isfinite(value)) {
        return NonFinite(static_cast<double>(value));
    }
    // -0 equals 0, so only the sign bit tells them apart.
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    for (int digits = 1; digits < maxDigits; ++digits) {
        const std::string text = Scientific(static_cast<double>(value), digits);
        if (read(text.c_str()) == value) {
            return Shorter(text, static_cast<double>(value));
        }
    }
    // No check is needed here: 17 significant digits identify any double, and 9 any float.
    return Shorter(Scientific(static_cast<double>(value), maxDigits), static_cast<double>(value));
}

}  // namespace

std::string FloatText::Shortest(double value) {
    return ShortestOf(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string FloatText::Shortest(float value) {
    // Must read back with strtof: 0.1f matches at one digit as a float, while the double 0.1 is a
    // different value.
    return ShortestOf(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

double FloatText::ShortestDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    return std::strtod(Shortest(value).c_str(), nullptr);
}

std::string FloatText::General(double value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return text;
}

namespace {

// Whether strtod and strtof may read the text: our form only, the whole of it.
bool OurForm(std::string_view text) {
    // An empty text or a lone '-' leaves nothing at this position and is refused.
    std::size_t at = text.empty() || text[0] != '-' ? 0 : 1;
    if (at >= text.size()) {
        return false;
    }
    // strtod would skip leading spaces and take a '+', so the first character is checked here.
    const char first = text[at];
    const bool number = (first >= '0' && first <= '9') || first == '.';
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!number && !word) {
        return false;
    }
    // strtod also reads hex, which is not ours to take.
    if (first == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        return false;
    }
    return text.find('\0') == std::string_view::npos;
}

template <typename T, typename Read>
std::optional<T> ParseWith(std::string_view text, Read read) {
    if (!OurForm(text)) {
        return std::nullopt;
    }
    // A string_view need not end in a NUL, which strtod and strtof rely on.
    const std::string copy(text);
    char* end = nullptr;
    // The library sets errno on a range error but does not clear it on success.
    errno = 0;
    const T value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    // Only overflow is refused, such as "1e999". A written "inf" sets no error, and a text too
    // small for the type yields the tiny or zero result.
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> FloatText::Parse(std::string_view text) {
    return ParseWith<double>(text,
                             [](const char* start, char** end) { return std::strtod(start, end); });
}

std::optional<float> FloatText::ParseFloat(std::string_view text) {
    return ParseWith<float>(text,
                            [](const char* start, char** end) { return std::strtof(start, end); });
}

}  // namespace tf
