#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tf {

class Component;
class FieldTable;
class RecordKind;

// What a field holds, in the words of content, for the listing of every field a level maker
// may write (`tunnelfall --fields`). Made from the same codecs that read the field, so the
// listing cannot drift from what loading accepts.
struct FieldType {
    FieldType(std::string typeName = {}) : name(std::move(typeName)) {}

    // "float", "[x, y, z]", "object path", "template path", ...
    std::string name;
    // Arrays around it: 1 for an array of them, 2 for an array of arrays.
    int arrays = 0;
    // An enum's accepted names, in table order.
    std::vector<std::string> names;
    // A record: its fields, listed beneath, and a default one to read their defaults from.
    const FieldTable* record = nullptr;
    std::shared_ptr<void> (*makeRecord)() = nullptr;
    // A polymorphic record: the base its kinds are registered for, and a default record of a
    // kind (a pointer to the kind's own class, as its field table takes it).
    const std::type_info* kindsOf = nullptr;
    std::shared_ptr<void> (*makeKind)(const RecordKind& kind) = nullptr;
    // A reference to a component: the field's class and the test of what it takes.
    const std::type_info* component = nullptr;
    bool (*accepts)(const Component& component) = nullptr;
};

}  // namespace tf
