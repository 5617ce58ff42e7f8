#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Transform.h"

namespace tf {

class Scene;

// A node of the scene: a name, a physics layer, an active flag, a parent, children and
// components. Owned by its scene; everything else holds a Ref.
class SceneObject final : public EngineObject {
public:
    static constexpr int LayerCount = 32;

    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Grandchild", for messages.
    std::string Path() const;

    int Layer() const { return layer_; }
    // 0..31; anything else is an error.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active and every parent active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() const { return *transform_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    // Reparents; with keepWorldPose the world position, rotation and scale stay as they are.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    // A descendant by a path of child names ("Body/Head"); nullptr when there is none.
    SceneObject* FindChild(std::string_view path) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Survives scene loads (roots only; a child is kept with its root).
    void KeepAcrossLoads();
    bool KeptAcrossLoads() const { return keepAcrossLoads_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* FindComponent() const {
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* found = dynamic_cast<T*>(component.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        CollectOwn(found);
        return found;
    }

    // This object first, then its parent and so on up.
    template <class T>
    T* FindComponentInAncestors(bool includeInactive = false) const {
        for (const SceneObject* at = this; at != nullptr; at = at->parent_) {
            if (includeInactive || at->activeInHierarchy_) {
                if (T* found = at->FindComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponentsInAncestors(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const SceneObject* at = this; at != nullptr; at = at->parent_) {
            if (includeInactive || at->activeInHierarchy_) {
                at->CollectOwn(found);
            }
        }
        return found;
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* FindComponentInDescendants(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* found = FindComponent<T>()) {
            return found;
        }
        for (const SceneObject* child : children_) {
            if (child->IsAlive()) {
                if (T* found = child->FindComponentInDescendants<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponentsInDescendants(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInDescendants(found, includeInactive);
        return found;
    }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectOwn(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
    }

    template <class T>
    void CollectInDescendants(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        CollectOwn(found);
        for (const SceneObject* child : children_) {
            if (child->IsAlive()) {
                child->CollectInDescendants(found, includeInactive);
            }
        }
    }

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    bool destroyQueued_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

}  // namespace tf
