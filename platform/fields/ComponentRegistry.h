#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/ClassName.h"
#include "platform/fields/ComponentType.h"
#include "platform/fields/FieldTable.h"

namespace tf {

// Component classes by the names content uses for them. Registration is explicit: the program
// and tests register every class content may name, a folder's classes in one list,
// Register<PolygonIntersection, Liquid>(), each under its own class name.
class ComponentRegistry {
public:
    // T lists its fields in a static Fields() table of its own; a class without one gets an
    // empty table. Throws std::logic_error for a name or class registered twice, or a table
    // that belongs to another class (a subclass that forgot its own).
    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "a registered component is default constructible");
        Add(ComponentType(
            std::move(name), typeid(T), TableOf<T>(),
            [](SceneObject& object) -> Component& { return object.AddComponent<T>(); },
            []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
            [](Component& component) -> void* { return static_cast<T*>(&component); }));
    }

    // Each class under its own name ("Liquid" for tf::Liquid), in the order given.
    template <class... T>
    void Register() {
        (Register<T>(ClassName(typeid(T))), ...);
    }

    const ComponentType* Find(std::string_view name) const;
    // The registered type of exactly this class, or nullptr.
    const ComponentType* Find(std::type_index type) const;
    // The registered types a reference to class `wanted` takes (`accepts`), for messages and
    // listings: that class's own name when it is registered, else "one of A, B" or "A"; ""
    // when there is none.
    std::string NamesTaking(const std::type_info* wanted, bool (*accepts)(const Component&)) const;
    // Every registered type, in the order of registration.
    const std::deque<ComponentType>& Types() const { return types_; }
    // The registered type of exactly this component's class, or nullptr.
    const ComponentType* TypeOf(const Component& component) const;
    // Its registered name, or "" when its class is not registered.
    std::string NameOf(const Component& component) const;

private:
    template <class T>
    static const FieldTable& TableOf() {
        if constexpr (requires { T::Fields(); }) {
            return T::Fields();
        } else {
            static const FieldTable empty = FieldTable::Of<T>();
            return empty;
        }
    }
    void Add(ComponentType type);

    std::deque<ComponentType> types_;  // a deque: registering more keeps pointers valid
};

}  // namespace tf
