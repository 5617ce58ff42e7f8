/*
 * Checks that a Pulse swings an object's scale between two multiples of the scale it was given,
 * and holds it while switched off or without a period.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/Pulse.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

class PulseTest : public SceneTest {};

TEST_F(PulseTest, TheGlowBreathesAboutItsAuthoredScaleUntilDisabled) {
    SceneObject& glow = Create("Glow");
    glow.GetTransform().SetLocalScale(Vec3(2.0f));
    auto& pulse = glow.AddComponent<Pulse>();
    pulse.minScale = 0.8f;
    pulse.maxScale = 1.2f;
    pulse.period = 0.5f;
    float smallest = 10.0f;
    float largest = 0.0f;
    // At 1/60 s a frame, 90 frames make three periods of 0.5 s, so both extremes are met: 2 * 0.8
    // = 1.6 and 2 * 1.2 = 2.4.
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        smallest = std::min(smallest, glow.GetTransform().LocalScale().x);
        largest = std::max(largest, glow.GetTransform().LocalScale().x);
    }
    EXPECT_NEAR(smallest, 1.6f, 0.02f);
    EXPECT_NEAR(largest, 2.4f, 0.02f);

    pulse.SetEnabled(false);
    const float held = glow.GetTransform().LocalScale().x;
    StepFrames(10);
    EXPECT_FLOAT_EQ(glow.GetTransform().LocalScale().x, held);

    // A period of zero has no phase to compute, so the scale must stay put.
    pulse.period = 0.0f;
    pulse.SetEnabled(true);
    StepFrames(10);
    EXPECT_FLOAT_EQ(glow.GetTransform().LocalScale().x, held) << "no period, no pulse";
}

}  // namespace
}  // namespace tf::testing
