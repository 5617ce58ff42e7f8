#pragma once

#include "platform/core/Behaviour.h"

namespace tf {

class Engine;

// The one persistent behaviour that hosts the frame-loop routines behind every task wait. It
// lives on the object "GameHelpers", created at start-up and kept across scene loads. Each
// engine has its own, so two games in one process never run on each other's host.
class SingletonHelper final : public Behaviour {
public:
    static constexpr const char* HostName = "GameHelpers";

    // Creates the engine's host; run once per engine at start-up, before the first scene loads.
    static void Initialize(Engine& engine);
    // Adds Initialize to the engine's start-up hooks (once per process).
    static void InstallStartupHook();

    // The engine's hosting behaviour; nullptr before start-up or once its object is destroyed.
    static SingletonHelper* Instance(const Engine& engine);
    // The scene object that carries the engine's host.
    static SceneObject* HostObject(const Engine& engine);
};

}  // namespace tf
