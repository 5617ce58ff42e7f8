/*
 * Turns pointers to objects and components into references that content can hold, written as paths
 * from the root of the tree. Both reference functions rely on PathOf, which returns an empty
 * string when no usable path exists. A failure is recorded in the scope and written as null, just
 * like a missing target, so only the scope's errors tell the two apart.
 */
#include "platform/fields/ContentWriter.h"

#include "platform/core/SceneObject.h"
#include "platform/fields/ComponentRegistry.h"

namespace tf {

// The root and both registries are kept as pointers and must outlive the writer.
ContentWriter::ContentWriter(const SceneObject& root, const ComponentRegistry& components,
                             const RecordRegistry& records)
    : root_(&root), components_(&components), records_(&records), scope_("") {}

std::string ContentWriter::PathOf(const SceneObject& target) {
    if (&target == root_) {
        return ".";
    }
    if (!target.IsDescendantOf(*root_)) {
        scope_.Fail("the reference to \"" + target.Path() + "\" leads outside the written tree");
        return {};
    }
    std::string path = target.Name();
    // Climbs to the root, putting each parent in front: "Head" below "Body" becomes "Body/Head".
    // The check above is what ensures that the climb meets the root.
    for (const SceneObject* at = target.Parent(); at != root_; at = at->Parent()) {
        path = at->Name() + "/" + path;
    }
    if (root_->FindChild(path) != &target) {
        scope_.Fail("\"" + target.Path() + "\" cannot be named by a path: a sibling on the way " +
                    "has the same name");
        return {};
    }
    return path;
}

ContentValue ContentWriter::ObjectReference(const SceneObject* target) {
    if (target == nullptr) {
        return {};
    }
    std::string path = PathOf(*target);
    return path.empty() ? ContentValue() : ContentValue::String(std::move(path));
}

ContentValue ContentWriter::ComponentReference(const Component* target,
                                               bool (*accepts)(const Component&)) {
    if (target == nullptr) {
        return {};
    }
    const SceneObject& object = target->Object();
    std::string path = PathOf(object);
    if (path.empty()) {
        return {};
    }
    const Component* firstAccepted = nullptr;
    const Component* firstOfType = nullptr;
    for (const auto& component : object.Components()) {
        // Components that are not alive do not count when deciding which one comes first.
        if (!component->IsAlive()) {
            continue;
        }
        if (firstAccepted == nullptr && accepts != nullptr && accepts(*component)) {
            firstAccepted = component.get();
        }
        const Component& candidate = *component;
        // Compares exact dynamic types, so a component of a derived class does not match its base.
        if (firstOfType == nullptr && typeid(candidate) == typeid(*target)) {
            firstOfType = component.get();
        }
    }
    // Without `accepts`, firstAccepted stays null and can't equal the target, so the component
    // gets named.
    if (firstAccepted == target) {
        return ContentValue::String(std::move(path));
    }
    const std::string name = components_->NameOf(*target);
    // The named form carries only a type name, which can't single out the second of two components
    // of one type.
    if (name.empty() || firstOfType != target) {
        scope_.Fail("the reference to a " + target->Where() + " cannot be written: " +
                    (name.empty() ? "its type is not registered" : "an earlier one is there"));
        return {};
    }
    return ContentValue::MakeObject({{"path", ContentValue::String(std::move(path))},
                                     {"component", ContentValue::String(name)}});
}

}  // namespace tf
