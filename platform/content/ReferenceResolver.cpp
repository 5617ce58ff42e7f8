/*
 * Turns the paths and names noted while a template was read into objects, components and methods
 * of the built tree. Each reference first finds its node, then, if it wants more than the object,
 * a component or a listener method on that node. A failure is added to the scope and the next
 * reference is still tried, so one pass reports the problems of them all.
 */
#include "platform/content/ReferenceResolver.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/ContentPath.h"
#include "platform/fields/ContentScope.h"
#include "platform/fields/FieldTable.h"

namespace tf {

void ReferenceResolver::Resolve(std::vector<PendingReference>& references) {
    for (PendingReference& reference : references) {
        Resolve(reference);
    }
}

// For "Body/Head" the head is "Body" and the rest is searched below that child. Siblings may share
// a name: when the first "Body" has no "Head", the search goes on with the next one.
const BuildNode* ReferenceResolver::FindNode(const BuildNode& root, std::string_view path) {
    if (ContentPath::IsRoot(path)) {
        return &root;
    }
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const BuildNode& child : root.children) {
        if (child.name != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &child;
        }
        if (const BuildNode* found = FindNode(child, path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

void ReferenceResolver::Resolve(PendingReference& reference) {
    const BuildNode* node = FindNode(root_, reference.path);
    if (node == nullptr) {
        Fail(reference, "no object at path \"" + reference.path + "\"");
        return;
    }
    PendingReference::Target target;
    target.object = node->object;
    using Want = PendingReference::Want;
    if (reference.want == Want::Component && !PickComponent(*node, reference, target)) {
        return;
    }
    if (reference.want == Want::Listener && !PickListener(*node, reference, target)) {
        return;
    }
    // Tested only after the lookups, so a dry run reports the same errors as a real one.
    if (assign_ && reference.assign) {
        reference.assign(target);
    }
}

// Takes the first component that has the named type, if a name is given, and that the field
// accepts; a null accepts takes any component.
bool ReferenceResolver::PickComponent(const BuildNode& node, const PendingReference& reference,
                                      PendingReference::Target& target) {
    const ComponentType* named = nullptr;
    if (!reference.componentName.empty()) {
        named = registry_.Find(reference.componentName);
        if (named == nullptr) {
            Fail(reference, "unknown component type \"" + reference.componentName + "\"");
            return false;
        }
    }
    for (const BuildNode::Placed& placed : node.components) {
        // Types are compared by address, so the node's types must come from this same registry.
        if ((named == nullptr || placed.type == named) &&
            (reference.accepts == nullptr || reference.accepts(*placed.component))) {
            target.component = placed.component;
            target.type = placed.type;
            return true;
        }
    }
    const std::string kind = named != nullptr ? named->Name() : "component";
    // Without a type name in the content, the message lists the types that would have fitted.
    const std::string wanted =
        named != nullptr ? "" : registry_.NamesTaking(reference.wanted, reference.accepts);
    Fail(reference, "object \"" + reference.path + "\" has no " + kind + " of the field's type" +
                        (wanted.empty() ? "" : " (" + wanted + ")"));
    return false;
}

bool ReferenceResolver::PickListener(const BuildNode& node, const PendingReference& reference,
                                     PendingReference::Target& target) {
    // Tells apart two failures: the named component is absent, or it is there but lacks the
    // method.
    bool namedFound = false;
    for (const BuildNode::Placed& placed : node.components) {
        // A component without a registered type has no method table to search.
        if (placed.type == nullptr ||
            (!reference.componentName.empty() && placed.type->Name() != reference.componentName)) {
            continue;
        }
        namedFound = true;
        if (const Method* method = placed.type->Fields().FindMethod(reference.method)) {
            target.component = placed.component;
            target.type = placed.type;
            target.method = method;
            return true;
        }
    }
    if (!reference.componentName.empty() && !namedFound) {
        Fail(reference, "object \"" + reference.path + "\" has no " + reference.componentName);
        return false;
    }
    Fail(reference, "no method \"" + reference.method + "\" on object \"" + reference.path + "\"");
    return false;
}

void ReferenceResolver::Fail(const PendingReference& reference, std::string message) {
    // A copy, so the reference keeps its location and only the added error carries the message.
    ContentError error = reference.where;
    error.message = std::move(message);
    scope_.Add(std::move(error));
}

}  // namespace tf
