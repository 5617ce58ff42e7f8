#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "platform/fields/RegisteredType.h"

namespace tf {

class Component;
class SceneObject;

// A registered component class: its name in content, its field table and how to make one.
class ComponentType : public RegisteredType {
public:
    using Adder = Component& (*)(SceneObject&);
    using Maker = std::unique_ptr<Component> (*)();
    using Cast = void* (*)(Component&);

    ComponentType(std::string name, std::type_index type, const FieldTable& fields, Adder add,
                  Maker make, Cast owner)
        : RegisteredType(std::move(name), type, fields), add_(add), make_(make), owner_(owner) {}

    // A new component on the object (it wakes as AddComponent says).
    Component& AddTo(SceneObject& object) const { return add_(object); }
    // A new component on no object, for checking content and for default values.
    std::unique_ptr<Component> Create() const { return make_(); }
    // The pointer the field table's entries take, for a component of exactly this type.
    void* Owner(Component& component) const { return owner_(component); }
    const void* Owner(const Component& component) const {
        return owner_(const_cast<Component&>(component));
    }

private:
    Adder add_;
    Maker make_;
    Cast owner_;
};

}  // namespace tf
