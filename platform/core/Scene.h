#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"

namespace tf {

class Engine;

// Owns every scene object. Destruction is deferred to the end of the frame; a destroyed object
// reads as absent at once, and its memory stays valid until the frame is over.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *engine_; }

    // A new object, active, at the origin of its parent. Components added to it outside a
    // construction batch wake at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    // Marks the object, its children and their components absent now; OnDisable and OnDestroy
    // run at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Runs the destruction at once. For tests.
    void DestroyImmediate(SceneObject& object);

    // Defers Awake and OnEnable of everything added while it lives until the whole tree is built,
    // so components can find each other when they wake. Batches nest.
    class ConstructionBatch {
    public:
        explicit ConstructionBatch(Scene& scene);
        ~ConstructionBatch();
        ConstructionBatch(const ConstructionBatch&) = delete;
        ConstructionBatch& operator=(const ConstructionBatch&) = delete;

    private:
        Scene& scene_;
    };

    std::vector<SceneObject*> Roots() const;
    // The first live, active object with the name.
    SceneObject* FindObject(std::string_view name) const;

    template <class T>
    T* FindComponentOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->IsAlive() && (includeInactive || object->ActiveInHierarchy())) {
                if (T* found = object->FindComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponentsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->IsAlive() && (includeInactive || object->ActiveInHierarchy())) {
                object->CollectOwn(found);
            }
        }
        return found;
    }

    // Live behaviours in the order they were added.
    std::vector<Behaviour*> LiveBehaviours() const;

    // Frame-loop work, driven by the engine.
    void RunStarts();
    template <class F>
    void ForEachRunningBehaviour(std::string_view hook, F&& call) {
        const std::vector<Behaviour*> snapshot = behaviours_;
        for (Behaviour* behaviour : snapshot) {
            if (behaviour->IsAlive() && behaviour->started_ && behaviour->IsActiveAndEnabled()) {
                Guarded(behaviour, hook, [&] { call(*behaviour); });
            }
        }
    }
    void ProcessDestruction();
    void FreeDestroyed();
    // Destroys every root not kept across loads, at once.
    void UnloadObjects();
    void DestroyEverything();

private:
    friend class SceneObject;
    friend class Behaviour;

    void Attached(Component& component);
    void Awaken(Component& component);
    void RefreshEnabled(Component& component);
    void ActiveChanged(SceneObject& object);
    void MarkDestroyed(SceneObject& object);
    void TearDown(SceneObject& object);
    void TearDown(Component& component);
    void EndBatch();

    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<EngineObject>> graveyard_;
    std::vector<Component*> pendingAwake_;
    int batchDepth_ = 0;
};

}  // namespace tf
