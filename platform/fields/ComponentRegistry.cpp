/*
 * Keeps the registered component types and finds them by name or by exact class. Add refuses
 * duplicates, so a search has at most one match, and the other lookups build on the two Find
 * methods. NamesTaking goes further and tries out the types to word a message.
 */
#include "platform/fields/ComponentRegistry.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "platform/fields/FirstMatch.h"
namespace tf {

void ComponentRegistry::Add(ComponentType type) {
    // Name and class must each be new: one class under two names would make the lookup by class
    // ambiguous.
    for (const ComponentType& known : types_) {
        if (known.Name() == type.Name() || known.Type() == type.Type()) {
            throw std::logic_error("component type \"" + type.Name() + "\" is registered twice");
        }
    }
    // Checked before the type is stored, so a throw leaves the registry as it was.
    type.RequireOwnTable("component type");
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    return FirstMatch(types_, [name](const ComponentType& type) { return type.Name() == name; });
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    return FirstMatch(types_, [type](const ComponentType& known) { return known.Type() == type; });
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    // typeid gives the object's own class, not Component, so an unregistered subclass is not found
    // under its registered base.
    return Find(typeid(component));
}

std::string ComponentRegistry::NamesTaking(const std::type_info* wanted,
                                           bool (*accepts)(const Component&)) const {
    if (wanted != nullptr) {
        // An exact match ends the search, even if registered subclasses would be accepted too.
        if (const ComponentType* exact = Find(std::type_index(*wanted))) {
            return exact->Name();
        }
    }
    if (accepts == nullptr) {
        return "";
    }
    // A base class such as a collider: the registered types it takes.
    std::vector<std::string> names;
    for (const ComponentType& type : types_) {
        try {
            // The test needs a real object, so one of each type is made on no scene object and
            // destroyed right after.
            if (accepts(*type.Create())) {
                names.push_back(type.Name());
            }
        } catch (const std::exception&) {
            // A type that cannot be made here is no help to the message.
        }
    }
    std::string text = names.size() > 1 ? "one of " : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    return text;
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    const ComponentType* type = TypeOf(component);
    return type != nullptr ? type->Name() : std::string();
}

}  // namespace tf
