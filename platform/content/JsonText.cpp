/*
 * Turns JSON text into a tree of content values and back. Reading first scans the raw bytes for
 * excessive nesting, then lets the parser send events to a builder that keeps a stack of open
 * containers. When parsing stops, the builder's problem text and byte position become a content
 * error. Writing goes through a temporary library document, which is then dumped as text.
 */
#include "platform/content/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace tf {
namespace {

using Json = nlohmann::ordered_json;

// Recurses once per nesting level. The ordered document type is what keeps members in their
// content order.
Json ToJson(const ContentValue& value) {
    switch (value.GetKind()) {
        case ContentValue::Kind::Null:
            return nullptr;
        case ContentValue::Kind::Bool:
            return value.AsBool();
        case ContentValue::Kind::Integer:
            return value.AsInteger();
        case ContentValue::Kind::Number:
            // JSON has no spelling for infinity or NaN, so such a number reads back as Null, not
            // as a Number.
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
                // Indexing by key means a key met twice would keep its first place and take the
                // later value.
                members[key] = ToJson(item);
            }
            return members;
        }
    }
    return nullptr;
}

// Builds content values straight from the parser's events, with no library document in
// between: one pass, no copies of nested values, repeated keys found as they come.
class ValueBuilder {
public:
    using Integer = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;
    using String = Json::string_t;

    // Each event handler returns true to go on; false makes the parser stop.
    bool null() { return Add({}); }
    bool boolean(bool value) { return Add(ContentValue::Bool(value)); }
    bool number_integer(Integer value) { return Add(ContentValue::Integer(value)); }
    bool number_unsigned(Unsigned value) {
        // The parser reports non-negative integers as unsigned. 9223372036854775807 still fits and
        // stays an Integer; 9223372036854775808 becomes a Number and may lose precision.
        if (value <= static_cast<Unsigned>(std::numeric_limits<std::int64_t>::max())) {
            return Add(ContentValue::Integer(static_cast<std::int64_t>(value)));
        }
        return Add(ContentValue::Number(static_cast<double>(value)));
    }
    bool number_float(Float value, const String&) { return Add(ContentValue::Number(value)); }
    bool string(String& value) { return Add(ContentValue::String(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // not in JSON text
    bool start_object(std::size_t) {
        frames_.push_back({true, {}, {}, {}, {}});
        return true;
    }
    bool key(String& name) {
        Frame& frame = frames_.back();
        // The set takes a copy of the name, which leaves the original free to be moved into
        // frame.key below. Stopping here leaves failedAt at 0, which Parse relies on.
        if (!frame.keys.insert(name).second) {
            problem = "key \"" + name + "\" appears twice in one object";
            return false;
        }
        frame.key = std::move(name);
        return true;
    }
    bool end_object() { return Close(ContentValue::MakeObject(std::move(frames_.back().members))); }
    bool start_array(std::size_t) {
        frames_.push_back({false, {}, {}, {}, {}});
        return true;
    }
    bool end_array() { return Close(ContentValue::MakeArray(std::move(frames_.back().items))); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& failure) {
        // A syntax error arrives as the library's parse_error, whose text holds a line and column.
        // A number too large for a double arrives as another exception type without them, so the
        // byte position is kept too.
        problem = failure.what();
        failedAt = position;
        failedParsing = dynamic_cast<const nlohmann::detail::parse_error*>(&failure) != nullptr;
        return false;
    }

    ContentValue root;
    std::string problem;
    std::size_t failedAt = 0;  // 1-based count of the bytes read when parsing failed
    bool failedParsing = false;

private:
    // One container still being read. An object uses members, key and keys; an array uses only
    // items. The key waits here until its value is complete, which may be after many nested
    // events.
    struct Frame {
        bool object;
        ContentValue::Array items;
        ContentValue::Object members;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    // Puts a finished value where it belongs: the root when nothing is open, else the innermost
    // container. For {"a": [1]}, 1 joins the array's items, the closed array goes under "a", and
    // the closed object becomes the root.
    bool Add(ContentValue value) {
        if (frames_.empty()) {
            root = std::move(value);
        } else if (frames_.back().object) {
            frames_.back().members.emplace_back(std::move(frames_.back().key), std::move(value));
        } else {
            frames_.back().items.push_back(std::move(value));
        }
        return true;
    }
    bool Close(ContentValue value) {
        // The finished frame must go first, or Add would put the container inside its own frame
        // instead of its parent's.
        frames_.pop_back();
        return Add(std::move(value));
    }

    std::vector<Frame> frames_;
};

// The byte offset of the first bracket that opens a value deeper than MaxDepth, or npos. Values
// are walked and freed recursively by every reader, so text this deep is refused before any
// value is made of it.
std::size_t TooDeepAt(std::string_view text) {
    // Brackets inside strings are text and do not count, so the scan tracks whether it is in one.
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
            // Stray closing brackets may take the depth below zero; the parser rejects such text
            // afterwards.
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
// its place and its reason; other failures (a number out of range) are placed by the byte.
ContentError ParseFailure(const ValueBuilder& built, std::string_view text,
                          const std::string& file) {
    ContentError error;
    error.file = file;
    const std::string& what = built.problem;
    const auto at = what.find(" at line ");
    // Both numbers must be read for this branch to be taken; otherwise the place is worked out
    // from the byte count below, overwriting anything sscanf stored.
    if (built.failedParsing && at != std::string::npos &&
        std::sscanf(what.c_str() + at, " at line %d, column %d", &error.line, &error.column) == 2) {
        // The search starts at the place, so the colon found is the one after the column, and the
        // message keeps only the reason behind it.
        const auto colon = what.find(": ", at);
        error.message =
            "malformed JSON: " + what.substr(colon == std::string::npos ? 0 : colon + 2);
        return error;
    }
    // failedAt counts bytes, so the last byte read is one before it: a count of 12 means offset
    // 11. The clamp covers a count that runs past the end of the text.
    const std::size_t end = std::min<std::size_t>(built.failedAt, text.size());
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
    ValueBuilder built;
    if (!Json::sax_parse(text.begin(), text.end(), &built)) {
        // A repeated key stops the parser without a parse_error event, so there is no position and
        // the error carries no line or column.
        if (built.failedAt == 0) {
            return ContentError{file, {}, {}, {}, "malformed JSON: " + built.problem};
        }
        return ParseFailure(built, text, file);
    }
    return std::move(built.root);
}

std::string JsonText::Write(const ContentValue& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the library's default would
    // throw.
    return ToJson(value).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string JsonText::WriteCompact(const ContentValue& value) {
    // An indent of -1 is the library's setting for single-line output.
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tf
