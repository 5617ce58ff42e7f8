/*
 * Holds the component types that content may name and finds them again by name or by C++ type,
 * scanning in the order they were added. Add refuses a repeat of either key, so a lookup has at
 * most one match. Lookups by component go through the type, and an unregistered class gives null,
 * or an empty string from NameOf.
 */
#include "platform/content/ComponentRegistry.h"

#include <stdexcept>
#include <typeinfo>

namespace tf {

void ComponentRegistry::Add(ComponentType type) {
    for (const ComponentType& known : types_) {
        if (known.Name() == type.Name() || known.Type() == type.Type()) {
            throw std::logic_error("component type \"" + type.Name() + "\" is registered twice");
        }
    }
    // A table owned by another class, such as a base's table passed on unchanged, is refused here.
    if (type.Fields().Owner() != type.Type()) {
        throw std::logic_error("component type \"" + type.Name() +
                               "\" needs a field table of its own (FieldTable::Extend<T, Base>)");
    }
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const ComponentType& type : types_) {
        if (type.Name() == name) {
            return &type;
        }
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    for (const ComponentType& known : types_) {
        if (known.Type() == type) {
            return &known;
        }
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    return Find(typeid(component));
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    const ComponentType* type = TypeOf(component);
    return type != nullptr ? type->Name() : std::string();
}

}  // namespace tf
