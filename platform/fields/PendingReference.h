#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "platform/fields/ContentError.h"

namespace tf {

class Component;
class ComponentType;
class Method;
class SceneObject;

// A reference read from content that can only be resolved once the whole tree is built: an
// object, a component or an event listener, by a path relative to the template root.
struct PendingReference {
    enum class Want { Object, Component, Listener };

    // What the path led to. In a dry run (validation before building) nothing is assigned.
    struct Target {
        SceneObject* object = nullptr;
        Component* component = nullptr;
        const ComponentType* type = nullptr;
        const Method* method = nullptr;
    };

    Want want = Want::Object;
    std::string path;           // "" or "." for the root, "Body/Head" for a descendant
    std::string componentName;  // a registered type name; empty: any that `accepts` takes
    std::string method;         // listeners only
    bool (*accepts)(const Component&) = nullptr;
    const std::type_info* wanted = nullptr;  // the field's component class, for messages
    std::function<void(const Target&)> assign;
    ContentError where;  // the place of the reference, for errors
};

}  // namespace tf
