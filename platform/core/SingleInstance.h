#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tf {

// The one registered component of kind T in one engine: the gameplay manager, the screen
// manager, the tuning panel. Each engine keeps its own, so two games in one process never
// reach each other's. Who registers and whether a later one replaces it is T's own rule.
template <class T>
class SingleInstance final : public EngineSystem {
public:
    explicit SingleInstance(Engine& engine) { (void)engine; }

    // The instance registered in `engine`; nullptr when none is, or it is gone.
    static T* Of(const Engine& engine) {
        const SingleInstance* slot = engine.FindSystem<SingleInstance>();
        return slot != nullptr ? slot->instance_.Get() : nullptr;
    }
    // The registration itself, to set.
    static Ref<T>& In(Engine& engine) { return engine.System<SingleInstance>().instance_; }
    // Registers `instance` unless a live one is registered already: the first one stays.
    static void KeepFirst(Engine& engine, T* instance) {
        if (Ref<T>& slot = In(engine); !slot.Present()) {
            slot = Ref<T>(instance);
        }
    }
    // Clears the registration when it is `instance`, even while that is being destroyed.
    static void Forget(Engine& engine, const T* instance) {
        SingleInstance* slot = engine.FindSystem<SingleInstance>();
        if (slot != nullptr && slot->instance_.Raw() == instance) {
            slot->instance_.Reset();
        }
    }

private:
    Ref<T> instance_;
};

}  // namespace tf
