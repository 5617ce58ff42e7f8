/*
 * Builds, searches, edits, compares and describes values held in one variant, whose active
 * alternative is the value's kind. The makers go through Holding, while Set and Push turn a null
 * into a container on first use. Reading a value as the wrong kind throws std::bad_variant_access,
 * so callers check the kind first. KindName and Summary put a value into words for messages, with
 * the text helpers keeping long content short.
 */
#include "platform/fields/ContentValue.h"

#include <cstddef>
#include <iterator>

#include "platform/core/FloatText.h"
#include "platform/core/LogText.h"

namespace tf {
namespace {

constexpr std::size_t ShownStringBytes = 40;
constexpr std::size_t ShownKeys = 3;

std::string NumberText(double value) {
    return FloatText::Shortest(value);
}

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "text" in quotes, escaped, a long one cut short: "the first forty bytes"... (49 bytes)
std::string QuotedText(std::string_view text) {
    const std::string_view shown = text.substr(0, ShownStringBytes);
    std::string quoted = "\"" + LogText::Escaped(shown, shown.size()) + "\"";
    // The count is of the raw text, before escaping.
    if (shown.size() < text.size()) {
        quoted += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return quoted;
}

std::string KeysText(const ContentValue::Object& members) {
    std::string keys;
    for (std::size_t i = 0; i < members.size() && i < ShownKeys; ++i) {
        keys += (i == 0 ? "" : ", ") + QuotedText(members[i].first);
    }
    // Five members "a" to "e" give "a", "b", "c", ... with each key quoted and cut like any other
    // text.
    return keys + (members.size() > ShownKeys ? ", ..." : "");
}

}  // namespace

template <class T>
ContentValue ContentValue::Holding(T held) {
    ContentValue made;
    // The makers pass exactly one of the variant's own types, so the assignment selects that
    // alternative without a conversion, and its index then serves as the Kind.
    made.data_ = std::move(held);
    return made;
}

ContentValue ContentValue::Bool(bool value) {
    return Holding(value);
}

ContentValue ContentValue::Integer(std::int64_t value) {
    return Holding(value);
}

ContentValue ContentValue::Number(double value) {
    return Holding(value);
}

ContentValue ContentValue::String(std::string value) {
    return Holding(std::move(value));
}

ContentValue ContentValue::MakeArray(Array items) {
    return Holding(std::move(items));
}

ContentValue ContentValue::MakeObject(Object members) {
    return Holding(std::move(members));
}

double ContentValue::AsNumber() const {
    if (IsInteger()) {
        // A double has 53 bits of precision, so integers beyond 2^53 in size may be rounded here.
        return static_cast<double>(AsInteger());
    }
    return std::get<double>(data_);
}

const ContentValue* ContentValue::Find(std::string_view key) const {
    if (!IsObject()) {
        return nullptr;
    }
    // The first match wins, since MakeObject does not reject repeated keys. The pointer returned
    // leads into the member vector, so a later Set that appends can leave it dangling.
    for (const Member& member : Members()) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

void ContentValue::Set(std::string key, ContentValue value) {
    // Only null is converted; on any other kind that is not an object, the std::get below throws.
    if (IsNull()) {
        data_ = Object{};
    }
    auto& members = std::get<Object>(data_);
    for (Member& member : members) {
        // A replaced member keeps its position, which matters because equality compares members in
        // order.
        if (member.first == key) {
            member.second = std::move(value);
            return;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
}

void ContentValue::Push(ContentValue value) {
    if (IsNull()) {
        data_ = Array{};
    }
    std::get<Array>(data_).push_back(std::move(value));
}

std::string ContentValue::KindName() const {
    // In the order of Kind, which is the order of the alternatives.
    static constexpr const char* Names[] = {"null",     "a bool",   "a whole number", "a number",
                                            "a string", "an array", "an object"};
    // Adding an alternative without a name for it stops the build here.
    static_assert(std::size(Names) == std::variant_size_v<decltype(data_)>);
    const auto kind = static_cast<std::size_t>(GetKind());
    // A variant left valueless by an exception has no valid index and falls past the table, which
    // gives "a value".
    return kind < std::size(Names) ? Names[kind] : "a value";
}

std::string ContentValue::Summary() const {
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::string("a bool (") + (AsBool() ? "true" : "false") + ")";
        case Kind::Integer:
            return "a whole number (" + std::to_string(AsInteger()) + ")";
        case Kind::Number:
            return "a number (" + NumberText(AsNumber()) + ")";
        case Kind::String:
            return "a string (" + QuotedText(AsString()) + ")";
        case Kind::Array:
            return Items().empty() ? "an empty array"
                                   : "an array of " + Count(Items().size(), "item", "items");
        case Kind::Object:
            return Members().empty()
                       ? "an empty object"
                       : "an object with " + Count(Members().size(), "member", "members") + " (" +
                             KeysText(Members()) + ")";
    }
    return KindName();
}

bool operator==(const ContentValue& a, const ContentValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        // Two integers are compared exactly: as doubles, 9007199254740993 and 9007199254740992
        // would come out equal.
        if (a.IsInteger() && b.IsInteger()) {
            return a.AsInteger() == b.AsInteger();
        }
        return a.AsNumber() == b.AsNumber();
    }
    // Values of different kinds are unequal here. Arrays and objects compare their elements
    // through this same operator, so [1] equals [1.0].
    return a.data_ == b.data_;
}

}  // namespace tf
