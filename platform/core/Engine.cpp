/*
 * Advances the engine one frame at a time. Step and both forms of Tick end in RunFrame, which
 * updates the clock and then runs behaviours and systems in a fixed sequence. The scaled delta
 * feeds an accumulator that RunPhysics drains in whole fixed steps, so a frame may hold none or
 * several. Systems stay sorted by Order(), which sets their turn within each slot.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tf {
namespace {

// A function-local static is built on first use, so hooks can be added during static
// initialisation, whatever order the source files are initialised in.
std::vector<std::function<void(Engine&)>>& StartupHooks() {
    static std::vector<std::function<void(Engine&)>> hooks;
    return hooks;
}

// Float error in the accumulator must not swallow a step: 50 frames of 0.02 s are 50 steps.
constexpr double AccumulatorSlack = 1e-9;

}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
    // Components may still talk to systems while they are torn down.
    scene_->DestroyEverything();
    scene_.reset();
    systems_.clear();
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    const int order = system->Order();
    // Finds the place after systems of equal order, so ties keep the order they were added in: a
    // new 20 among 10, 20, 30 goes just before the 30.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const auto& s) { return o < s->Order(); });
    systems_.insert(at, std::move(system));
}

void Engine::AddStartupHook(std::function<void(Engine&)> hook) {
    StartupHooks().push_back(std::move(hook));
}

void Engine::RunStartup() {
    if (startedUp_) {
        return;
    }
    // Set before the hooks run, so a hook that leads back to RunStartup returns at once instead of
    // recursing.
    startedUp_ = true;
    for (const auto& hook : StartupHooks()) {
        Guarded(nullptr, "start-up hook", [&] { hook(*this); });
    }
}

void Engine::UnloadScene() {
    scene_->UnloadObjects();
}

void Engine::Step(double dt) {
    // Negated so that NaN is refused along with negative deltas.
    if (!(dt >= 0.0)) {
        throw std::invalid_argument("frame delta must be 0 or more, got " + std::to_string(dt));
    }
    RunFrame(dt);
}

void Engine::Tick() {
    const auto now = std::chrono::steady_clock::now();
    double delta = 1.0 / 60.0;
    // The first Tick has no earlier time to measure from and uses 1/60 s.
    if (lastTick_) {
        delta = std::chrono::duration<double>(now - *lastTick_).count();
    }
    lastTick_ = now;
    Tick(delta);
}

void Engine::Tick(double realDelta) {
    RunFrame(std::clamp(realDelta, 0.0, Time::MaximumDelta));
}

template <class F>
void Engine::ForEachSystem(const char* slot, F&& call) {
    // Systems are never removed, but may be added while the loop runs.
    for (size_t i = 0; i < systems_.size(); ++i) {
        EngineSystem* system = systems_[i].get();
        Guarded(nullptr, slot, [&] { call(*system); });
    }
}

void Engine::RunPhysics() {
    time_.accumulator_ += time_.scaledDelta_;
    // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next
    // frame.
    while (time_.accumulator_ + AccumulatorSlack >= Time::FixedStep) {
        time_.accumulator_ -= Time::FixedStep;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        scene_->ForEachRunningBehaviour("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        const auto step = static_cast<float>(Time::FixedStep);
        ForEachSystem("physics step", [&](EngineSystem& s) { s.PhysicsStep(step); });
        ForEachSystem("after physics step", [](EngineSystem& s) { s.AfterPhysicsStep(); });
        time_.inFixedStep_ = false;
    }
    // A step taken thanks to the slack can leave a tiny negative remainder, which is reset to 0.
    time_.accumulator_ = std::max(time_.accumulator_, 0.0);
}

void Engine::RunFrame(double unscaledDelta) {
    RunStartup();
    ++time_.frameCount_;
    time_.unscaledDelta_ = unscaledDelta;
    time_.unscaledTime_ += unscaledDelta;
    time_.scaledDelta_ = unscaledDelta * static_cast<double>(time_.FrameScale());
    time_.scaledTime_ += time_.scaledDelta_;

    scene_->RunStarts();
    RunPhysics();
    ForEachSystem("input", [](EngineSystem& s) { s.Input(); });
    // Runs again so that behaviours added during physics or input can start before this frame's
    // Update.
    scene_->RunStarts();
    scene_->ForEachRunningBehaviour("Update", [](Behaviour& b) { b.Update(); });
    ForEachSystem("after update", [](EngineSystem& s) { s.AfterUpdate(); });
    ForEachSystem("animation", [](EngineSystem& s) { s.Animation(); });
    scene_->ForEachRunningBehaviour("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    ForEachSystem("drawing", [](EngineSystem& s) { s.Draw(); });
    ForEachSystem("end of frame", [](EngineSystem& s) { s.EndOfFrame(); });
    scene_->ProcessDestruction();
    scene_->FreeDestroyed();
}

}  // namespace tf
