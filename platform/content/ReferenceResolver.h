#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/BuildNode.h"
#include "platform/fields/PendingReference.h"

namespace tf {

class ComponentRegistry;
class ContentScope;

// Resolves the references read from a template once its whole tree is there: object paths
// relative to the root, the component a reference takes, the method a listener calls.
// Targets are assigned only when `assign` is set (not in a dry run); problems go to `scope`.
class ReferenceResolver {
public:
    ReferenceResolver(const BuildNode& root, const ComponentRegistry& registry, ContentScope& scope,
                      bool assign)
        : root_(root), registry_(registry), scope_(scope), assign_(assign) {}

    void Resolve(std::vector<PendingReference>& references);
    // The node at a path of child names (the first match, as SceneObject::FindChild).
    static const BuildNode* FindNode(const BuildNode& root, std::string_view path);

private:
    void Resolve(PendingReference& reference);
    bool PickComponent(const BuildNode& node, const PendingReference& reference,
                       PendingReference::Target& target);
    bool PickListener(const BuildNode& node, const PendingReference& reference,
                      PendingReference::Target& target);
    void Fail(const PendingReference& reference, std::string message);

    const BuildNode& root_;
    const ComponentRegistry& registry_;
    ContentScope& scope_;
    bool assign_;
};

}  // namespace tf
