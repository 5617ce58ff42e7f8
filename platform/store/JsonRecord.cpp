#include "platform/store/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace tf {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string, bool>;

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
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

[[noreturn]] void WrongType(const std::string& member, std::string_view expected,
                            const Json& found) {
    throw RecordFormatError("JsonRecord: member " + Quote(member) + " should be " +
                                std::string(expected) + ", found " + found.type_name(),
                            member);
}

[[noreturn]] void OutOfRange(const std::string& member, std::string_view kind, const Json& found) {
    throw RecordFormatError("JsonRecord: member " + Quote(member) + " is out of range for " +
                                std::string(kind) + ": " + found.dump(),
                            member);
}

int ReadInt(const std::string& member, const Json& json) {
    if (!json.is_number_integer()) {
        WrongType(member, "an integer", json);
    }
    if (json.is_number_unsigned()) {
        if (json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            OutOfRange(member, "a 32-bit integer", json);
        }
        return static_cast<int>(json.get<std::uint64_t>());
    }
    const auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        OutOfRange(member, "a 32-bit integer", json);
    }
    return static_cast<int>(value);
}

float ReadFloat(const std::string& member, const Json& json) {
    if (!json.is_number()) {
        WrongType(member, "a number", json);
    }
    const auto value = json.get<double>();
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        OutOfRange(member, "a 32-bit float", json);
    }
    return static_cast<float>(value);
}

// The text of nlohmann's message without its "[json.exception...] " prefix.
std::string Detail(const char* what) {
    const std::string_view text = what;
    const auto end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

}  // namespace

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
    if (std::visit([](auto* pointer) { return pointer == nullptr; }, field)) {
        throw std::invalid_argument("JsonRecord: member " + Quote(name) + " is bound to null");
    }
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
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // nlohmann counts bytes from 1 (the last byte read); Position is a 0-based offset.
        const std::size_t position = error.byte > 0 ? error.byte - 1 : 0;
        throw RecordFormatError("JsonRecord: malformed JSON at byte " + std::to_string(position) +
                                    ": " + Detail(error.what()),
                                "", position);
    }
    if (!document.is_object()) {
        throw RecordFormatError(
            std::string("JsonRecord: expected a JSON object, found ") + document.type_name(), "");
    }

    // Every member is converted before any field changes, so a failing Read changes nothing.
    std::vector<std::pair<const Member*, Value>> staged;
    for (const Member& member : members_) {
        const auto found = document.find(member.name);
        if (found == document.end()) {
            continue;
        }
        const Json& json = *found;
        staged.emplace_back(
            &member, std::visit(Overloaded{
                                    [&](int*) -> Value { return ReadInt(member.name, json); },
                                    [&](float*) -> Value { return ReadFloat(member.name, json); },
                                    [&](std::string*) -> Value {
                                        if (!json.is_string()) {
                                            WrongType(member.name, "a string", json);
                                        }
                                        return json.get<std::string>();
                                    },
                                    [&](bool*) -> Value {
                                        if (!json.is_boolean()) {
                                            WrongType(member.name, "a boolean", json);
                                        }
                                        return json.get<bool>();
                                    },
                                },
                                member.field));
    }
    for (auto& entry : staged) {
        std::visit(
            [&](auto* field) {
                *field = std::move(std::get<std::remove_pointer_t<decltype(field)>>(entry.second));
            },
            entry.first->field);
    }
}

}  // namespace tf
