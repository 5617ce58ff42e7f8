#include "tuning/TuningText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/FloatText.h"
#include "platform/core/LogText.h"

namespace tf {
namespace {

bool IsSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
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

// An empty piece never matches. Otherwise an empty group separator would "succeed" without
// consuming text, and the loop in TakeWholeDigits would not end.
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
        // A separator counts only after a first digit, and group sizes are not checked: with ','
        // as separator, "1,23,4" gives 1234 while ",123" stops at once with no digits.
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
    // A plus is dropped because from_chars does not accept one; the exponent's sign is treated the
    // same way.
    if (TakeSign(text)) {
        plain += '-';
    }
    std::size_t digits = TakeWholeDigits(text, culture.GroupSeparator(), plain);
    if (Take(text, culture.DecimalSeparator())) {
        plain += '.';
        digits += TakeDigits(text, plain);
    }
    // Digits on either side of the decimal separator are enough, so ".5" and "5." pass and "."
    // fails. With ',' and '.' as separators, "-1,234.5E+3" becomes "-1234.5e3".
    if (digits == 0 || !TakeExponent(text, plain) || !text.empty()) {
        return std::nullopt;
    }
    return plain;
}

std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos;
         bar = text.find('|', from)) {
        parts.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// The two forms a stored number has ever had: a point, as stored now and as older versions
// wrote it under a decimal-point locale, and a comma, as they wrote it under a decimal-comma
// one. Neither was ever written with group separators.
NumberCulture PointForm() {
    return NumberCulture::Invariant();
}

NumberCulture CommaForm() {
    return NumberCulture(",", "");
}

std::optional<Vec3> ReadIn(const std::vector<std::string_view>& parts, const NumberCulture& form) {
    Vec3 vector(0.0f);
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> value =
            TuningText::ParseFloat(parts[static_cast<std::size_t>(i)], form);
        if (!value) {
            return std::nullopt;
        }
        vector[i] = *value;
    }
    return vector;
}

bool ReadsInEither(std::string_view part) {
    return TuningText::ParseFloat(part, PointForm()) || TuningText::ParseFloat(part, CommaForm());
}

ContentResult<Vec3> Failure(std::string message) {
    ContentError error;
    error.message = std::move(message);
    return error;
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
    // Empty here means blank text or a sign alone.
    if (text.empty()) {
        return std::nullopt;
    }
    // Checking for digits first also refuses a second sign, as in "--5", which would otherwise
    // reach from_chars once the sign is put back.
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
    // The error code catches overflow: "2147483648" is refused for a 32-bit int, while
    // "-2147483648" is read.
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

std::string TuningText::SerializeVector3(Vec3 vector) {
    const NumberCulture form = PointForm();
    return FormatFloat(vector.x, form) + "|" + FormatFloat(vector.y, form) + "|" +
           FormatFloat(vector.z, form);
}

// Stored text can be any bytes and any length: a message quotes it escaped, and cut.
ContentResult<Vec3> TuningText::DeserializeVector3(std::string_view text) {
    const std::vector<std::string_view> parts = SplitAtBars(text);
    if (parts.size() != 3) {
        return Failure("Vector3 parse error. Input string \"" + LogText::Escaped(text) +
                       "\" does not contain 3 elements.");
    }
    // One version wrote the whole text, so all three parts are in one form.
    for (const NumberCulture& form : {PointForm(), CommaForm()}) {
        if (const std::optional<Vec3> vector = ReadIn(parts, form)) {
            return *vector;
        }
    }
    for (const std::string_view part : parts) {
        if (!ReadsInEither(part)) {
            return Failure("Float parse error while trying to parse Vector3 element \"" +
                           LogText::Escaped(part) + "\".");
        }
    }
    return Failure("Vector3 parse error. Input string \"" + LogText::Escaped(text) +
                   "\" mixes decimal points and commas.");
}

}  // namespace tf
