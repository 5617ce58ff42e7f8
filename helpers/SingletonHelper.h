#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class Engine;

// The one persistent behaviour that hosts the frame-loop routines behind every task wait. It
// lives on the object "GameHelpers", created at start-up and kept across scene loads.
class SingletonHelper final : public Behaviour {
public:
    static constexpr const char* HostName = "GameHelpers";

    // Creates the host; run once per engine at start-up, before the first scene loads.
    static void Initialize(Engine& engine);
    // Adds Initialize to the engine's start-up hooks (once per process).
    static void InstallStartupHook();

    // The hosting behaviour; absent before start-up or once its object is destroyed.
    static const Ref<SingletonHelper>& Host() { return host_; }
    static void SetHost(Ref<SingletonHelper> host) { host_ = std::move(host); }
    // The scene object that carries the host.
    static SceneObject* HostObject();

private:
    static inline Ref<SingletonHelper> host_;
};

}  // namespace tf
