/*
 * Converts between fields owned by the caller and the members of one flat JSON object. The binding
 * methods all go through Bind, which stores a name with a typed pointer, and that pointer's type
 * later selects how Write prints the value and how Read checks and converts it. Write reads the
 * fields at the time of the call. Read parses the text, converts the members it finds into a
 * staged list and assigns them only once all have passed. Faults in the text or the values raise
 * RecordFormatError, while a bad binding raises std::invalid_argument.
 */
#include "platform/store/JsonRecord.h"

#include <nlohmann/json.hpp>

#include "platform/content/JsonText.h"
#include "platform/core/FloatText.h"
#include "platform/core/LogText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace tf {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string, bool>;

// Merges several lambdas into one visitor for std::visit, which picks the overload by the type
// held. A field type added to the variant needs its own lambda in both Write and Read, or they
// stop compiling.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string Quote(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// JSON string literal of `text`, escaped as needed.
std::string StringLiteral(const std::string& text, const std::string& member) {
    // The JSON library raises its own type_error when dumping invalid UTF-8. It is translated here
    // so that callers of Write see the same exception type as for a non-finite float.
    try {
        return Json(text).dump();
    } catch (const Json::type_error&) {
        throw RecordFormatError(
            "JsonRecord: member " + Quote(member) + " holds text that is not valid UTF-8", member);
    }
}

// Shortest text that reads back as the same float.
std::string FloatLiteral(float value, const std::string& member) {
    if (!std::isfinite(value)) {
        throw RecordFormatError("JsonRecord: member " + Quote(member) +
                                    " is not a finite number, which JSON cannot hold",
                                member);
    }
    // "-0" reads back as the whole number 0 and loses its sign; a point keeps it a float.
    if (value == 0.0f && std::signbit(value)) {
        return "-0.0";
    }
    return FloatText::Shortest(value);
}

// The JSON name of the value's type, as a record's messages give it.
std::string TypeName(const ContentValue& value) {
    switch (value.GetKind()) {
        case ContentValue::Kind::Null:
            return "null";
        case ContentValue::Kind::Bool:
            return "boolean";
        case ContentValue::Kind::Integer:
        case ContentValue::Kind::Number:
            return "number";
        case ContentValue::Kind::String:
            return "string";
        case ContentValue::Kind::Array:
            return "array";
        case ContentValue::Kind::Object:
            return "object";
    }
    return "value";
}

// Integers are printed from their 64-bit value, so a message about 3000000000 shows every digit
// instead of a rounded float.
std::string NumberText(const ContentValue& value) {
    if (value.IsInteger()) {
        return std::to_string(value.AsInteger());
    }
    return FloatText::Shortest(value.AsNumber());
}

// Being noreturn, this and OutOfRange can end a branch in the readers without a return value after
// them. The member goes in twice: quoted in the message, and bare for Member().
[[noreturn]] void WrongType(const std::string& member, std::string_view expected,
                            const ContentValue& found) {
    throw RecordFormatError("JsonRecord: member " + Quote(member) + " should be " +
                                std::string(expected) + ", found " + TypeName(found),
                            member);
}

[[noreturn]] void OutOfRange(const std::string& member, std::string_view kind,
                             const ContentValue& found) {
    throw RecordFormatError("JsonRecord: member " + Quote(member) + " is out of range for " +
                                std::string(kind) + ": " + NumberText(found),
                            member);
}

// Tells a wrong type from a number that is too large: 2.5 "should be an integer", while 3000000000
// and 20000000000000000000 are "out of range".
int ReadInt(const std::string& member, const ContentValue& json) {
    if (!json.IsNumber()) {
        WrongType(member, "an integer", json);
    }
    if (!json.IsInteger()) {
        // Only a whole number beyond 64 bits arrives as a plain number; 2.5 or 3.0 are floats.
        if (std::abs(json.AsNumber()) >= 0x1p63) {
            OutOfRange(member, "a 32-bit integer", json);
        }
        WrongType(member, "an integer", json);
    }
    const std::int64_t value = json.AsInteger();
    // Compared as 64-bit values before the cast, which would otherwise wrap: 4294967296 would
    // become 0.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        OutOfRange(member, "a 32-bit integer", json);
    }
    return static_cast<int>(value);
}

float ReadFloat(const std::string& member, const ContentValue& json) {
    if (!json.IsNumber()) {
        WrongType(member, "a number", json);
    }
    // Judged after rounding: the shortest text of the largest float ("3.4028235e+38") lies just
    // past it as a double, and what we write must read back.
    // Past the largest float by half a step or more, a double rounds to infinity.
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    // For a 32-bit float max_exponent is 128, so this adds 2^103, half the step of 2^104 between
    // the largest floats. The limit is thus 2^128 - 2^103.
    const double limit = largest + std::ldexp(1.0, std::numeric_limits<float>::max_exponent - 25);
    const double value = json.AsNumber();
    // Strictly below, because a value exactly at the limit is a tie that rounds to infinity.
    // Written as a negation so that a NaN would fail too.
    if (!(std::abs(value) < limit)) {
        OutOfRange(member, "a 32-bit float", json);
    }
    return static_cast<float>(value);
}

// Byte offset of a 1-based line and column.
std::size_t OffsetOf(std::string_view text, int line, int column) {
    std::size_t offset = 0;
    for (int at = 1; at < line && offset < text.size(); ++offset) {
        at += text[offset] == '\n' ? 1 : 0;
    }
    return offset + static_cast<std::size_t>(std::max(column, 1) - 1);
}

// The document, or a RecordFormatError for text that is no JSON (or nests too deep).
ContentValue ParseDocument(std::string_view text) {
    auto parsed = JsonText::Parse(text, "record");
    if (parsed) {
        return std::move(parsed.Value());
    }
    const ContentError& error = parsed.Errors().front();
    constexpr std::string_view Prefix = "malformed JSON: ";
    std::string detail = error.message;
    // The messages below put the same words in front, so the parser's prefix is cut to avoid
    // saying them twice.
    if (detail.starts_with(Prefix)) {
        detail.erase(0, Prefix.size());
    }
    // The parser quotes what it last read, which may be any bytes.
    detail = LogText::Escaped(detail, detail.size());
    if (error.line == 0) {
        throw RecordFormatError("JsonRecord: malformed JSON: " + detail, "");
    }
    const std::size_t position = OffsetOf(text, error.line, error.column);
    throw RecordFormatError(
        "JsonRecord: malformed JSON at byte " + std::to_string(position) + ": " + detail, "",
        position);
}

}  // namespace

// Only the pointer is kept, so later changes to the field show up in the next Write. Returning the
// record lets bindings be chained.
JsonRecord& JsonRecord::Int(std::string name, int* field) {
    Bind(std::move(name), field);
    return *this;
}

JsonRecord& JsonRecord::Float(std::string name, float* field) {
    Bind(std::move(name), field);
    return *this;
}

JsonRecord& JsonRecord::String(std::string name, std::string* field) {
    Bind(std::move(name), field);
    return *this;
}

JsonRecord& JsonRecord::Bool(std::string name, bool* field) {
    Bind(std::move(name), field);
    return *this;
}

void JsonRecord::Bind(std::string name, Field field) {
    // The variant always holds some pointer type, even for a null, so the pointer inside has to be
    // looked at. Checking here lets Write and Read dereference fields without testing them.
    if (std::visit([](auto* pointer) { return pointer == nullptr; }, field)) {
        throw std::invalid_argument("JsonRecord: member " + Quote(name) + " is bound to null");
    }
    // Unique names keep Write from repeating a key, which reading the text back would refuse.
    for (const Member& member : members_) {
        if (member.name == name) {
            throw std::invalid_argument("JsonRecord: member " + Quote(name) + " is bound twice");
        }
    }
    members_.push_back({std::move(name), field});
}

std::string JsonRecord::Write() const {
    std::string text = "{";
    for (const Member& member : members_) {
        // Longer than the opening brace means a member is already written, so the comma goes
        // between members only: {"a":1,"b":true}. A record without members gives {}.
        if (text.size() > 1) {
            text += ',';
        }
        text += StringLiteral(member.name, member.name);
        text += ':';
        text += std::visit(
            Overloaded{
                [](const int* value) { return std::to_string(*value); },
                [&](const float* value) { return FloatLiteral(*value, member.name); },
                [&](const std::string* value) { return StringLiteral(*value, member.name); },
                [](const bool* value) { return std::string(*value ? "true" : "false"); },
            },
            member.field);
    }
    text += '}';
    return text;
}

void JsonRecord::Read(std::string_view text) {
    const ContentValue document = ParseDocument(text);
    if (!document.IsObject()) {
        throw RecordFormatError("JsonRecord: expected a JSON object, found " + TypeName(document),
                                "");
    }

    // Every member is converted before any field changes, so a failing Read changes nothing.
    std::vector<std::pair<const Member*, Value>> staged;
    for (const Member& member : members_) {
        const ContentValue* found = document.Find(member.name);
        if (found == nullptr) {
            continue;
        }
        const ContentValue& json = *found;
        // The field pointers serve here only to choose the conversion by type; nothing is written
        // through them yet. The explicit Value return type is needed because std::visit requires
        // the same result type from every lambda.
        staged.emplace_back(
            &member, std::visit(Overloaded{
                                    [&](int*) -> Value { return ReadInt(member.name, json); },
                                    [&](float*) -> Value { return ReadFloat(member.name, json); },
                                    [&](std::string*) -> Value {
                                        if (!json.IsString()) {
                                            WrongType(member.name, "a string", json);
                                        }
                                        return json.AsString();
                                    },
                                    [&](bool*) -> Value {
                                        if (!json.IsBool()) {
                                            WrongType(member.name, "a boolean", json);
                                        }
                                        return json.AsBool();
                                    },
                                },
                                member.field));
    }
    // std::get finds the right alternative because the staged value was made by the lambda for
    // this same field type. Assignment follows binding order, so if two names share one field, the
    // later one present in the text wins.
    for (auto& entry : staged) {
        std::visit(
            [&](auto* field) {
                *field = std::move(std::get<std::remove_pointer_t<decltype(field)>>(entry.second));
            },
            entry.first->field);
    }
}

}  // namespace tf
