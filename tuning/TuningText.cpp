#include "tuning/TuningText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/FloatText.h"

namespace tf {
namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes a leading '+' or '-' off the text; true for a minus.
bool TakeSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

bool Take(std::string_view& text, std::string_view piece) {
    if (!piece.empty() && text.substr(0, piece.size()) == piece) {
        text.remove_prefix(piece.size());
        return true;
    }
    return false;
}

// Digits of the whole part into `plain`, skipping group separators between them.
std::size_t TakeWholeDigits(std::string_view& text, const std::string& group, std::string& plain) {
    std::size_t digits = 0;
    while (!text.empty()) {
        if (IsDigit(text.front())) {
            plain += text.front();
            text.remove_prefix(1);
            ++digits;
        } else if (digits == 0 || !Take(text, group)) {
            break;
        }
    }
    return digits;
}

std::size_t TakeDigits(std::string_view& text, std::string& plain) {
    std::size_t digits = 0;
    while (!text.empty() && IsDigit(text.front())) {
        plain += text.front();
        text.remove_prefix(1);
        ++digits;
    }
    return digits;
}

// "e-5", "E+07", "e3": appended as it stands; false for an exponent without digits.
bool TakeExponent(std::string_view& text, std::string& plain) {
    if (text.empty() || (text.front() != 'e' && text.front() != 'E')) {
        return true;
    }
    text.remove_prefix(1);
    plain += 'e';
    if (TakeSign(text)) {
        plain += '-';
    }
    return TakeDigits(text, plain) > 0;
}

// The number in the culture's form rewritten as "123.45e6", which from_chars reads the same
// everywhere; nullopt when the text is not such a number.
std::optional<std::string> Plain(std::string_view text, const NumberCulture& culture) {
    std::string plain;
    if (TakeSign(text)) {
        plain += '-';
    }
    std::size_t digits = TakeWholeDigits(text, culture.GroupSeparator(), plain);
    if (Take(text, culture.DecimalSeparator())) {
        plain += '.';
        digits += TakeDigits(text, plain);
    }
    if (digits == 0 || !TakeExponent(text, plain) || !text.empty()) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace

std::string TuningText::FormatInt(int value) {
    return std::to_string(value);
}

std::string TuningText::FormatFloat(float value, const NumberCulture& culture) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    // A turned camera reads some of its angles back as -0; a row shows that as 0.
    if (value == 0.0f) {
        value = 0.0f;
    }
    std::string text;
    for (const char c : FloatText::General(static_cast<double>(value), 7)) {
        if (c == '.') {
            text += culture.DecimalSeparator();
        } else {
            text += c == 'e' ? 'E' : c;
        }
    }
    return text;
}

std::optional<int> TuningText::ParseInt(std::string_view text) {
    text = Trimmed(text);
    const bool negative = TakeSign(text);
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    // The sign goes back on before reading, so the most negative int still fits.
    const std::string signedText = (negative ? "-" : "") + std::string(text);
    int value = 0;
    const auto read =
        std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (read.ec != std::errc() || read.ptr != signedText.data() + signedText.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> TuningText::ParseFloat(std::string_view text, const NumberCulture& culture) {
    const std::optional<std::string> plain = Plain(Trimmed(text), culture);
    if (!plain) {
        return std::nullopt;
    }
    const std::optional<float> value = FloatText::ParseFloat(*plain);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tf
