#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace tf {

class ComponentType;
class SceneObject;

// One object of a template as the builder knows it while building or only checking it.
struct BuildNode {
    struct Placed {
        Component* component;
        const ComponentType* type;  // nullptr for the transform
    };

    std::string name;
    SceneObject* object = nullptr;                    // nullptr in a dry run
    std::vector<std::unique_ptr<Component>> scratch;  // a dry run's components
    std::vector<Placed> components;
    std::vector<BuildNode> children;
};

}  // namespace tf
