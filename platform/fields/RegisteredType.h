#pragma once

#include <string>
#include <typeindex>
#include <utility>

namespace tf {

class FieldTable;

// A class content names: its name there, its type and the field table content reads it by.
// What component types and record kinds have alike.
class RegisteredType {
public:
    RegisteredType(std::string name, std::type_index type, const FieldTable& fields)
        : name_(std::move(name)), type_(type), fields_(&fields) {}

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const FieldTable& Fields() const { return *fields_; }

    // Throws std::logic_error when the table belongs to another class: a subclass that forgot
    // its own would read and write as its base. `what` says which registry: "component type".
    void RequireOwnTable(const char* what) const;

private:
    std::string name_;
    std::type_index type_;
    const FieldTable* fields_;
};

}  // namespace tf
