/*
 * Owns the scene's objects and runs their components' hooks from Awake to OnDestroy. Attaching
 * wakes a component at once, or queues it while a construction batch is open. Destroy only marks
 * and queues; ProcessDestruction then runs the closing hooks and moves the dead to a graveyard,
 * and FreeDestroyed releases their memory. Hooks run through Guarded, so one that throws is logged
 * and the rest of the work continues.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace tf {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    DestroyEverything();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    // The vector holds pointers, so this reference stays valid when objects_ grows.
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        object.SetParent(parent, false);
    }
    return object;
}

void Scene::Attached(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
    }
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(&component);
    } else {
        Awaken(component);
    }
}

void Scene::Awaken(Component& component) {
    // A component on an inactive object stays asleep here; ActiveChanged tries again once the
    // object becomes active.
    if (component.awoken_ || !component.IsAlive() || !component.Object().ActiveInHierarchy()) {
        return;
    }
    // Set before the hook, so activity changes made inside Awake cannot run it a second time. A
    // component whose Awake throws still counts as awoken.
    component.awoken_ = true;
    Guarded(&component, "Awake", [&] { component.Awake(); });
    RefreshEnabled(component);
}

// enabledNotified_ holds the state the component was last told, so OnEnable and OnDisable
// alternate and repeated refreshes call nothing. It is updated before the hook so that nested
// changes compare against the new state.
void Scene::RefreshEnabled(Component& component) {
    const bool enabled = component.IsAlive() && component.awoken_ && component.IsActiveAndEnabled();
    if (enabled == component.enabledNotified_) {
        return;
    }
    component.enabledNotified_ = enabled;
    if (enabled) {
        Guarded(&component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Scene::ActiveChanged(SceneObject& object) {
    // Walk a copy: notifications may add components or children.
    std::vector<Component*> components;
    for (const auto& component : object.components_) {
        components.push_back(component.get());
    }
    for (Component* component : components) {
        if (!component->awoken_ && batchDepth_ == 0) {
            Awaken(*component);
        } else {
            RefreshEnabled(*component);
        }
    }
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children) {
        if (child->IsAlive()) {
            ActiveChanged(*child);
        }
    }
}

Scene::ConstructionBatch::ConstructionBatch(Scene& scene) : scene_(scene) {
    ++scene_.batchDepth_;
}

Scene::ConstructionBatch::~ConstructionBatch() {
    // Only the end of the outermost batch wakes the queue.
    if (--scene_.batchDepth_ == 0) {
        scene_.EndBatch();
    }
}

void Scene::EndBatch() {
    while (!pendingAwake_.empty()) {
        std::vector<Component*> pending;
        // Swapped out first because an Awake may open a batch of its own, which fills and drains
        // pendingAwake_ during this loop.
        pending.swap(pendingAwake_);
        for (Component* component : pending) {
            Awaken(*component);
        }
    }
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.MarkDead();
    for (const auto& component : object.components_) {
        component->MarkDead();
    }
    for (SceneObject* child : object.children_) {
        MarkDestroyed(*child);
    }
}

void Scene::Destroy(SceneObject& object) {
    // Descendants are marked along with their parent, so a later Destroy on one of them does
    // nothing and only the top object is queued.
    if (!object.IsAlive()) {
        return;
    }
    MarkDestroyed(object);
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (&component == &component.Object().GetTransform()) {
        throw std::invalid_argument("a transform cannot be destroyed; destroy its object instead");
    }
    if (!component.IsAlive()) {
        return;
    }
    component.MarkDead();
    component.destroyQueued_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    // This runs everything queued so far, not just this object.
    Destroy(object);
    ProcessDestruction();
}

// Each flag is cleared before its hook, so neither hook can repeat. A component that never woke
// gets no OnDestroy.
void Scene::TearDown(Component& component) {
    if (component.enabledNotified_) {
        component.enabledNotified_ = false;
        Guarded(&component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.awoken_) {
        component.awoken_ = false;
        Guarded(&component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

void Scene::TearDown(SceneObject& object) {
    for (const auto& component : object.components_) {
        TearDown(*component);
    }
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children) {
        TearDown(*child);
    }
}

void Scene::ProcessDestruction() {
    // Closing hooks may destroy more objects or components, so this repeats until both queues stay
    // empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* component : components) {
            TearDown(*component);
            auto& owned = component->Object().components_;
            // Looked up only after the hooks have run, since they may have changed the owner's
            // component list.
            auto it = std::find_if(owned.begin(), owned.end(),
                                   [&](const auto& c) { return c.get() == component; });
            if (it != owned.end()) {
                graveyard_.push_back(std::move(*it));
                owned.erase(it);
            }
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyQueue_);
        for (SceneObject* object : objects) {
            TearDown(*object);
            // A living parent must drop its pointer before the child's memory goes; a dead parent
            // is on its way out itself.
            if (object->parent_ != nullptr && object->parent_->IsAlive()) {
                auto& siblings = object->parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), object),
                               siblings.end());
                object->parent_ = nullptr;
            }
        }
    }
    // This reads the dead behaviours, so it has to happen before the graveyard is cleared.
    std::erase_if(behaviours_, [](Behaviour* b) { return !b->IsAlive(); });
    for (auto& object : objects_) {
        if (!object->IsAlive()) {
            // Dead descendants are found here too, as objects_ holds the whole tree flat. The move
            // leaves null slots, which are erased below.
            graveyard_.push_back(std::move(object));
        }
    }
    std::erase(objects_, nullptr);
}

// Raw pointers to destroyed objects become invalid here.
void Scene::FreeDestroyed() {
    graveyard_.clear();
}

void Scene::UnloadObjects() {
    for (SceneObject* root : Roots()) {
        // Only roots are asked, so a child goes or stays with its root.
        if (!root->KeptAcrossLoads()) {
            Destroy(*root);
        }
    }
    ProcessDestruction();
}

void Scene::DestroyEverything() {
    for (SceneObject* root : Roots()) {
        Destroy(*root);
    }
    ProcessDestruction();
    FreeDestroyed();
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (object->IsAlive() && object->Parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<Behaviour*> Scene::LiveBehaviours() const {
    std::vector<Behaviour*> live;
    for (Behaviour* behaviour : behaviours_) {
        // Dead entries stay in the list until ProcessDestruction removes them.
        if (behaviour->IsAlive()) {
            live.push_back(behaviour);
        }
    }
    return live;
}

void Scene::RunStarts() {
    // Behaviours added by a Start wait for the next call, and those disabled now are tried again
    // then.
    const std::vector<Behaviour*> snapshot = behaviours_;
    for (Behaviour* behaviour : snapshot) {
        if (behaviour->IsAlive() && !behaviour->started_ && behaviour->awoken_ &&
            behaviour->IsActiveAndEnabled()) {
            behaviour->started_ = true;
            Guarded(behaviour, "Start", [&] { behaviour->Start(); });
        }
    }
}

}  // namespace tf
