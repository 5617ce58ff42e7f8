#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tf {

// Raised for text that is not a JSON object (malformed, a repeated key, nesting too deep, a
// number beyond any range), a member of the wrong JSON type or out of range, and for a record
// that JSON cannot hold (a non-finite float, text that is not UTF-8).
class RecordFormatError : public std::runtime_error {
public:
    RecordFormatError(const std::string& message, std::string member,
                      std::optional<std::size_t> position = std::nullopt)
        : std::runtime_error(message), member_(std::move(member)), position_(position) {}

    // The member at fault; empty when the fault is not one member's (a syntax error).
    const std::string& Member() const { return member_; }
    // Byte offset into the text of a syntax error.
    std::optional<std::size_t> Position() const { return position_; }

private:
    std::string member_;
    std::optional<std::size_t> position_;
};

// A plain record bound member by member to fields owned by the caller, which must outlive it:
//   JsonRecord record;
//   record.Int("currentLevel", &data.currentLevel);
//   std::string text = record.Write();   // {"currentLevel":3}
//   record.Read(text);
// Write gives compact JSON with the members in binding order. Read overwrites only the members
// present in the text; absent members keep their values and unknown members are ignored. A
// failing Read changes no field.
class JsonRecord {
public:
    // Each binds one member; the name must be new and the field must not be null.
    JsonRecord& Int(std::string name, int* field);
    JsonRecord& Float(std::string name, float* field);
    JsonRecord& String(std::string name, std::string* field);
    JsonRecord& Bool(std::string name, bool* field);

    std::string Write() const;
    void Read(std::string_view text);

private:
    using Field = std::variant<int*, float*, std::string*, bool*>;
    struct Member {
        std::string name;
        Field field;
    };

    void Bind(std::string name, Field field);

    std::vector<Member> members_;
};

}  // namespace tf
