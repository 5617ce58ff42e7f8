#pragma once

#include <string>

#include "platform/fields/ContentScope.h"
#include "platform/fields/ContentValue.h"

namespace tf {

class Component;
class ComponentRegistry;
class RecordRegistry;
class SceneObject;

// The state of writing one object tree back to content: the tree's root, which references
// inside it are written against, and the problems met (a reference leaving the tree).
class ContentWriter {
public:
    ContentWriter(const SceneObject& root, const ComponentRegistry& components,
                  const RecordRegistry& records);

    ContentScope& Scope() { return scope_; }
    const ComponentRegistry& Components() const { return *components_; }
    const RecordRegistry& Records() const { return *records_; }

    // The path of the object relative to the root ("." for the root itself); null for none.
    ContentValue ObjectReference(const SceneObject* target);
    // A path when the object's first component that `accepts` takes is this one, else
    // {"path", "component"}; `accepts` nullptr always names the component.
    ContentValue ComponentReference(const Component* target, bool (*accepts)(const Component&));

private:
    std::string PathOf(const SceneObject& target);

    const SceneObject* root_;
    const ComponentRegistry* components_;
    const RecordRegistry* records_;
    ContentScope scope_;
};

}  // namespace tf
