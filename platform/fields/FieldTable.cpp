/*
 * Fills a table entry by entry and looks entries up by name. Of and Extend call Add for each entry
 * in order, base entries first, and Add checks owner and name before appending. A refused entry
 * throws out of the building function, so no partly filled table is returned.
 */
#include "platform/fields/FieldTable.h"

#include <stdexcept>
#include <string>

#include "platform/fields/FirstMatch.h"
namespace tf {

bool FieldTable::Taken(std::string_view name) const {
    return FindField(name) != nullptr || FindMethod(name) != nullptr;
}

void FieldTable::Add(Field field) {
    // Inherited fields pass because Rebased stamps them with the derived class.
    if (field.Owner() != owner_) {
        throw std::logic_error("field \"" + field.Name() +
                               "\" belongs to another class; list it in that class's table");
    }
    // Fields and methods share one set of names, but "type" is refused only for fields.
    if (Taken(field.Name()) || field.Name() == "type") {
        throw std::logic_error("field name \"" + field.Name() + "\" is listed twice or reserved");
    }
    fields_.push_back(std::move(field));
}

void FieldTable::Add(Method method) {
    if (method.Owner() != owner_) {
        throw std::logic_error("method \"" + method.Name() +
                               "\" belongs to another class; list it in that class's table");
    }
    if (Taken(method.Name())) {
        throw std::logic_error("method name \"" + method.Name() + "\" is listed twice");
    }
    methods_.push_back(std::move(method));
}

const Field* FieldTable::FindField(std::string_view name) const {
    return FirstMatch(fields_, [name](const Field& field) { return field.Name() == name; });
}

const Method* FieldTable::FindMethod(std::string_view name) const {
    return FirstMatch(methods_, [name](const Method& method) { return method.Name() == name; });
}

}  // namespace tf
