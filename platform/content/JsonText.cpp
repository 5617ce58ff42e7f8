#include "platform/content/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace tf {
namespace {

using Json = nlohmann::ordered_json;

ContentValue FromJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return ContentValue::Bool(json.get<bool>());
        case Json::value_t::number_integer:
            return ContentValue::Integer(json.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            const auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return ContentValue::Integer(static_cast<std::int64_t>(value));
            }
            return ContentValue::Number(static_cast<double>(value));
        }
        case Json::value_t::number_float:
            return ContentValue::Number(json.get<double>());
        case Json::value_t::string:
            return ContentValue::String(json.get<std::string>());
        case Json::value_t::array: {
            ContentValue::Array items;
            items.reserve(json.size());
            for (const Json& item : json) {
                items.push_back(FromJson(item));
            }
            return ContentValue::MakeArray(std::move(items));
        }
        case Json::value_t::object: {
            ContentValue::Object members;
            members.reserve(json.size());
            for (const auto& [key, item] : json.items()) {
                members.emplace_back(key, FromJson(item));
            }
            return ContentValue::MakeObject(std::move(members));
        }
        default:
            return {};
    }
}

Json ToJson(const ContentValue& value) {
    switch (value.GetKind()) {
        case ContentValue::Kind::Null:
            return nullptr;
        case ContentValue::Kind::Bool:
            return value.AsBool();
        case ContentValue::Kind::Integer:
            return value.AsInteger();
        case ContentValue::Kind::Number:
            return std::isfinite(value.AsNumber()) ? Json(value.AsNumber()) : Json(nullptr);
        case ContentValue::Kind::String:
            return value.AsString();
        case ContentValue::Kind::Array: {
            Json items = Json::array();
            for (const ContentValue& item : value.Items()) {
                items.push_back(ToJson(item));
            }
            return items;
        }
        case ContentValue::Kind::Object: {
            Json members = Json::object();
            for (const auto& [key, item] : value.Members()) {
                members[key] = ToJson(item);
            }
            return members;
        }
    }
    return nullptr;
}

// Finds repeated keys while the library parses.
struct ParseWatch {
    std::vector<std::set<std::string>> keys;
    std::string problem;

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !keys.empty()) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(key).second && problem.empty()) {
                problem = "key \"" + key + "\" appears twice in one object";
            }
        }
        return true;
    }
};

// The byte offset of the first bracket that opens a value deeper than MaxDepth, or npos. The
// library builds and copies nested values recursively, so text this deep never reaches it.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::MaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// 1-based line and column of the byte at `offset`.
void PlaceOf(std::string_view text, std::size_t offset, ContentError& error) {
    const std::string_view before = text.substr(0, offset);
    error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const auto lineStart = before.rfind('\n');
    error.column =
        static_cast<int>(offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
}

// The text of the library's message without its "[json.exception...] " prefix.
std::string Detail(const char* what) {
    const std::string_view text = what;
    const auto end = text.find("] ");
    return std::string(end == std::string_view::npos ? text : text.substr(end + 2));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." into
// its place and its reason.
ContentError ParseFailure(const Json::parse_error& failure, std::string_view text,
                          const std::string& file) {
    ContentError error;
    error.file = file;
    const std::string what = failure.what();
    const auto at = what.find(" at line ");
    if (at != std::string::npos &&
        std::sscanf(what.c_str() + at, " at line %d, column %d", &error.line, &error.column) == 2) {
        const auto colon = what.find(": ", at);
        error.message =
            "malformed JSON: " + what.substr(colon == std::string::npos ? 0 : colon + 2);
        return error;
    }
    const std::size_t end = std::min<std::size_t>(failure.byte, text.size());
    PlaceOf(text, end > 0 ? end - 1 : 0, error);
    error.message = "malformed JSON: " + Detail(what.c_str());
    return error;
}

}  // namespace

ContentResult<ContentValue> JsonText::Parse(std::string_view text, const std::string& file) {
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
        ContentError error{
            file,
            {},
            {},
            {},
            "malformed JSON: values nest more than " + std::to_string(MaxDepth) + " deep"};
        PlaceOf(text, deep, error);
        return error;
    }
    ParseWatch watch;
    Json json;
    try {
        json = Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const Json::parse_error& failure) {
        return ParseFailure(failure, text, file);
    } catch (const Json::exception& failure) {
        return ContentError{file, {}, {}, {}, "malformed JSON: " + Detail(failure.what())};
    }
    if (!watch.problem.empty()) {
        return ContentError{file, {}, {}, {}, "malformed JSON: " + watch.problem};
    }
    return FromJson(json);
}

std::string JsonText::Write(const ContentValue& value) {
    return ToJson(value).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string JsonText::WriteCompact(const ContentValue& value) {
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tf
