/*
 * Builds, reads and compares content values, each holding one kind of data at a time. Whole
 * numbers and other numbers are stored as separate kinds, but AsNumber and equality treat them as
 * one family. Objects are lists of members searched in order, so members keep the order in which
 * they were added. A null value becomes an object or an array at the first Set or Push.
 */
#include "platform/content/ContentValue.h"

namespace tf {

ContentValue ContentValue::Bool(bool value) {
    ContentValue made;
    made.data_ = value;
    return made;
}

ContentValue ContentValue::Integer(std::int64_t value) {
    ContentValue made;
    made.data_ = value;
    return made;
}

ContentValue ContentValue::Number(double value) {
    ContentValue made;
    made.data_ = value;
    return made;
}

ContentValue ContentValue::String(std::string value) {
    ContentValue made;
    made.data_ = std::move(value);
    return made;
}

ContentValue ContentValue::MakeArray(Array items) {
    ContentValue made;
    made.data_ = std::move(items);
    return made;
}

ContentValue ContentValue::MakeObject(Object members) {
    ContentValue made;
    made.data_ = std::move(members);
    return made;
}

// Whole numbers beyond 2^53 may be rounded here. A value that is no number throws
// std::bad_variant_access.
double ContentValue::AsNumber() const {
    if (IsInteger()) {
        return static_cast<double>(AsInteger());
    }
    return std::get<double>(data_);
}

const ContentValue* ContentValue::Find(std::string_view key) const {
    if (!IsObject()) {
        return nullptr;
    }
    for (const Member& member : Members()) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

// An existing key keeps its place and only its value changes. On a value that is neither null nor
// an object, std::get throws.
void ContentValue::Set(std::string key, ContentValue value) {
    if (IsNull()) {
        data_ = Object{};
    }
    auto& members = std::get<Object>(data_);
    for (Member& member : members) {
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

// The names carry their article so they can be put straight into an error message.
std::string ContentValue::KindName() const {
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a bool";
        case Kind::Integer:
            return "a whole number";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

bool operator==(const ContentValue& a, const ContentValue& b) {
    if (a.IsNumber() && b.IsNumber()) {
        // Two whole numbers are compared as integers, since as doubles 9007199254740993 and
        // 9007199254740992 would be equal. In a mixed pair, 2 equals 2.0.
        if (a.IsInteger() && b.IsInteger()) {
            return a.AsInteger() == b.AsInteger();
        }
        return a.AsNumber() == b.AsNumber();
    }
    return a.data_ == b.data_;
}

}  // namespace tf
