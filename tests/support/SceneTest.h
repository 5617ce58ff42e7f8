#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"

namespace tf::testing {

// A real engine with its log captured, stepped with fixed deltas.
class SceneTest : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    // Tears the scene down while the test's own members, which components may use, still live.
    void TearDown() override { engine.GetScene().DestroyEverything(); }

    Scene& GetScene() { return engine.GetScene(); }
    SceneObject& Create(const char* name, SceneObject* parent = nullptr) {
        return engine.GetScene().CreateObject(name, parent);
    }
    void StepFrames(int frames, double dt = Frame) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    // Steps until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double dt = Frame) {
        const double end = engine.GetTime().UnscaledTime() + seconds - 1e-9;
        while (engine.GetTime().UnscaledTime() < end) {
            engine.Step(dt);
        }
    }

    // Declared first so it outlives the engine and sees what the engine logs on its way out.
    LogCapture log;
    Engine engine;
};

}  // namespace tf::testing
