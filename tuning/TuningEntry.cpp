#include "tuning/TuningEntry.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/LogText.h"
#include "platform/device/NumberCulture.h"
#include "platform/store/Preferences.h"
#include "tuning/TuningText.h"

namespace tf {
namespace {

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

TuningEntry::TuningEntry(std::string key, TuningKind kind) : key_(std::move(key)), kind_(kind) {}

ContentResult<TuningValue> TuningEntry::Read(const Preferences& store,
                                             const TuningValue& current) const {
    switch (kind_) {
        case TuningKind::Float:
        case TuningKind::SliderFloat: {
            const std::optional<float> value = store.FindFloat(key_);
            if (!value) {
                return NothingOfType(store, current, "a float");
            }
            if (!std::isfinite(*value)) {
                return Problem(store, "is " + LogText::Number(static_cast<double>(*value)) +
                                          ", not a finite float");
            }
            return TuningValue(*value);
        }
        case TuningKind::Int:
        case TuningKind::Bool: {
            const std::optional<int> value = store.FindInt(key_);
            if (!value) {
                return NothingOfType(store, current, "an int");
            }
            // Only 1 means true.
            return kind_ == TuningKind::Bool ? TuningValue(*value == 1) : TuningValue(*value);
        }
        case TuningKind::Vector3: {
            const std::optional<std::string> text = store.FindString(key_);
            if (!text) {
                return NothingOfType(store, current, "text");
            }
            // The field's own value stays exact: its text holds only seven digits.
            if (*text == SerializeVector3(std::get<Vec3>(current))) {
                return current;
            }
            const ContentResult<Vec3> vector = DeserializeVector3(*text);
            if (!vector) {
                return Problem(store, "is not a 3-vector: " + vector.Errors().front().message);
            }
            return TuningValue(vector.Value());
        }
        case TuningKind::Plain:
            break;
    }
    return current;
}

void TuningEntry::Write(Preferences& store, const TuningValue& value) const {
    switch (kind_) {
        case TuningKind::Float:
        case TuningKind::SliderFloat:
            store.SetFloat(key_, std::get<float>(value));
            break;
        case TuningKind::Int:
            store.SetInt(key_, std::get<int>(value));
            break;
        case TuningKind::Bool:
            store.SetInt(key_, std::get<bool>(value) ? 1 : 0);
            break;
        case TuningKind::Vector3:
            store.SetString(key_, SerializeVector3(std::get<Vec3>(value)));
            break;
        case TuningKind::Plain:
            break;
    }
}

std::string TuningEntry::SerializeVector3(Vec3 vector) {
    const NumberCulture form = PointForm();
    return TuningText::FormatFloat(vector.x, form) + "|" + TuningText::FormatFloat(vector.y, form) +
           "|" + TuningText::FormatFloat(vector.z, form);
}

// Stored text can be any bytes and any length: a message quotes it escaped, and cut.
ContentResult<Vec3> TuningEntry::DeserializeVector3(std::string_view text) {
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

ContentResult<TuningValue> TuningEntry::Problem(const Preferences& store,
                                                const std::string& what) const {
    ContentError error;
    error.file = store.File().string();
    error.field = key_;
    error.message = "the stored value under \"" + LogText::Escaped(key_) + "\" " + what;
    return error;
}

// Nothing under the key is no problem: the field keeps its own value. A value of another type
// is one.
ContentResult<TuningValue> TuningEntry::NothingOfType(const Preferences& store,
                                                      const TuningValue& current,
                                                      const std::string& expected) const {
    if (!store.Has(key_)) {
        return current;
    }
    return Problem(store, "is not " + expected);
}

}  // namespace tf
