#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace tf {

// Owns the scene, the clock and the engine systems, and runs the frame loop:
// starts, physics steps, input, Update, animation, LateUpdate, drawing, end of frame, destruction.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& GetScene() { return *scene_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }

    // One frame with a fixed delta in seconds (tests, replays, headless runs): unscaled time
    // advances by dt, scaled time by dt times the time scale.
    void Step(double dt);
    // One frame driven by the real clock: the time since the previous Tick.
    void Tick();
    void Tick(double realDelta);

    // The system of type T, created on first use with T(Engine&).
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) {
            return *found;
        }
        auto created = std::make_unique<T>(*this);
        T& system = *created;
        AddSystem(std::move(created));
        return system;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& system : systems_) {
            if (auto* typed = dynamic_cast<T*>(system.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    void AddSystem(std::unique_ptr<EngineSystem> system);

    // Work that runs once per engine before its first scene loads or its first frame.
    // Process-wide: every engine runs every hook.
    static void AddStartupHook(std::function<void(Engine&)> hook);
    // Runs the start-up hooks unless they ran already.
    void RunStartup();
    bool StartedUp() const { return startedUp_; }

    // Destroys every object that is not kept across scene loads, at once.
    void UnloadScene();

private:
    void RunFrame(double unscaledDelta);
    void RunPhysics();
    template <class F>
    void ForEachSystem(const char* slot, F&& call);

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    Time time_;
    bool startedUp_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastTick_;
};

}  // namespace tf
