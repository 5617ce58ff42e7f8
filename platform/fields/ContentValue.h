#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tf {

// A parsed JSON value of a template, kept in our own form so that game headers never see the
// JSON library. Object members keep their order in the file.
class ContentValue {
public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };
    using Array = std::vector<ContentValue>;
    using Member = std::pair<std::string, ContentValue>;
    using Object = std::vector<Member>;

    ContentValue() = default;
    static ContentValue Bool(bool value);
    static ContentValue Integer(std::int64_t value);
    static ContentValue Number(double value);
    static ContentValue String(std::string value);
    static ContentValue MakeArray(Array items = {});
    static ContentValue MakeObject(Object members = {});

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    // An integer or a number with a fraction.
    bool IsNumber() const { return IsInteger() || GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // Accessors assume the kind was checked first.
    bool AsBool() const { return std::get<bool>(data_); }
    std::int64_t AsInteger() const { return std::get<std::int64_t>(data_); }
    double AsNumber() const;
    const std::string& AsString() const { return std::get<std::string>(data_); }
    const Array& Items() const { return std::get<Array>(data_); }
    const Object& Members() const { return std::get<Object>(data_); }

    // The member's value, or nullptr when there is none (or this is no object).
    const ContentValue* Find(std::string_view key) const;
    // Replaces the member or appends it; turns a null value into an object first.
    void Set(std::string key, ContentValue value);
    // Appends to an array; turns a null value into an array first.
    void Push(ContentValue value);

    // "a number", "a string", ... for error messages.
    std::string KindName() const;
    // The kind and what this one holds, for messages saying what was found: "a number (2.5)",
    // "a string (\"fast\")" (long text cut short), "an array of 2 items", "an object with
    // 1 member (\"x\")".
    std::string Summary() const;

    // Integers and numbers compare by value; object members compare in order.
    friend bool operator==(const ContentValue& a, const ContentValue& b);

private:
    // A value of the kind that `T` is; the named makers above are the public face.
    template <class T>
    static ContentValue Holding(T held);

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> data_;
};

}  // namespace tf
