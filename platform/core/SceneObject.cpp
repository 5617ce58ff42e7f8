/*
 * Keeps the scene tree's links and cached activity flags in step. SetActive and SetParent change
 * one node, recompute activeInHierarchy_ down its subtree, and then tell the scene once, for that
 * node, if its cached value flipped while it is alive. Components join through Attach, which also
 * reports them to the scene.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Scene.h"

namespace tf {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    // The transform bypasses Attach, so the scene gets no Attached call for it; its owner and
    // lifecycle flags are set by hand instead.
    transform->object_ = this;
    transform->awoken_ = true;
    transform->enabledNotified_ = true;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " of \"" + Path() +
                                "\" is outside 0..31");
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent the cached flag is false before and after, so toggling activeSelf_
    // there notifies nobody.
    const bool before = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (before != activeInHierarchy_ && IsAlive()) {
        scene_->ActiveChanged(*this);
    }
}

void SceneObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, so a parent must be up to date before its children; the
    // recursion runs top down for that reason.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    for (SceneObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = parent_; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make the walks in Path and RefreshActiveInHierarchy endless. The check runs
    // before anything is changed, so a refused call leaves the tree intact.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        throw std::invalid_argument("\"" + Path() + "\" cannot become a child of itself");
    }
    // World values depend on the parent chain, so they are read before parent_ changes.
    const Vec3 position = transform_->Position();
    const Quat rotation = transform_->Rotation();
    const Vec3 scale = transform_->LossyScale();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        // Only roots carry this flag, and detaching later does not bring it back.
        keepAcrossLoads_ = false;
    }
    if (keepWorldPose) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
        const Vec3 parentScale = parent_ != nullptr ? parent_->transform_->LossyScale() : Vec3(1);
        // Divides per axis: a world scale of 6 under a parent scale of 2 becomes a local scale of
        // 3.
        transform_->SetLocalScale(scale / parentScale);
    }
    const bool before = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (before != activeInHierarchy_ && IsAlive()) {
        scene_->ActiveChanged(*this);
    }
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->IsAlive() && child->name_ == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Siblings may share a name, so a failed search below one match moves on to the next.
            if (SceneObject* found = child->FindChild(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneObject::KeepAcrossLoads() {
    if (parent_ != nullptr) {
        throw std::logic_error("only a root object can be kept across scene loads, not \"" +
                               Path() + "\"");
    }
    keepAcrossLoads_ = true;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!IsAlive()) {
        throw std::logic_error("cannot add a component to the destroyed object \"" + Path() + "\"");
    }
    // The reference stays valid after the move, because only the pointer's ownership passes to the
    // list.
    Component& attached = *component;
    attached.object_ = this;
    components_.push_back(std::move(component));
    scene_->Attached(attached);
}

}  // namespace tf
