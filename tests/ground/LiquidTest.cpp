/*
 * Checks how a Liquid turns one pulsing size into its object's scale, the mass of its 2D body and
 * the width of a trail on a child. The fixture builds droplets from content text, the tests step
 * the engine, and ExpectSized compares all three results with CurrentSize(). The pulse is a tween
 * reached through Pulse(), so a test can finish a leg at once or ask whether it still runs. Which
 * bound the pulse starts at varies with the shared Random, so tests that need a repeatable run
 * seed it before the first frame. The last cases cover rejected bounds, the physics limits and
 * destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ground/Liquid.h"
#include "platform/device/Random.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/tween/TweenSystem.h"
#include "tests/ground/GroundScene.h"
#include "tests/support/TemplateErrors.h"

namespace tf::testing {
namespace {

// A droplet as levels author it: scale (2, 2, 1), mass 4, a trail of width 0.2 on a child.
class LiquidTest : public GroundScene {
protected:
    // The liquid text is pasted after the type and a comma, so it must hold at least one field; an
    // empty string would leave a trailing comma in the JSON.
    SceneObject& Droplet(const std::string& liquid, bool withTrail = true, bool withBody = true) {
        const std::string body = withBody ? R"({"type": "RigidBody2D", "mass": 4}, )" : "";
        const std::string trail = withTrail ? R"([{"name": "Tail", "components": [
                            {"type": "TrailRenderer", "widthMultiplier": 0.2}]}])"
                                            : "[]";
        auto parsed = library.ParseTemplate(
            "droplet.json", R"({"name": "Drop", "scale": [2, 2, 1], "components": [)" + body +
                                R"({"type": "CircleCollider2D"}, {"type": "Liquid", )" + liquid +
                                "}], \"children\": " + trail + "}");
        EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
        return *parsed.Value()->Instantiate().Value();
    }

    // Dereferences without a check, so it can't be used on a droplet whose Liquid has been
    // destroyed.
    static Liquid& Of(SceneObject& drop) { return *drop.FindComponent<Liquid>(); }

    // Scale, mass and trail all match the size the droplet is at.
    static void ExpectSized(SceneObject& drop, float size) {
        // For size 0.5 the scale must be (1, 1, 1), the mass 4 * 0.125 = 0.5 and the trail width
        // 0.1. The z scale stays as authored, yet the mass goes with the cube of the size. A body
        // or trail that isn't there is skipped, which lets the droplets built without them share
        // this check.
        EXPECT_EQ(Of(drop).CurrentSize(), size);
        EXPECT_EQ(drop.GetTransform().LocalScale(), Vec3(2.0f * size, 2.0f * size, 1.0f));
        if (auto* body = drop.FindComponent<RigidBody2D>()) {
            EXPECT_FLOAT_EQ(body->Mass(), 4.0f * size * size * size);
        }
        if (SceneObject* tail = drop.FindChild("Tail")) {
            EXPECT_FLOAT_EQ(tail->FindComponent<TrailRenderer>()->widthMultiplier, 0.2f * size);
        }
    }
};

TEST_F(LiquidTest, BeforeItsFirstFrameADropletIsAsAuthored) {
    SceneObject& drop = Droplet(R"("minSize": 0.5)");
    // The size reads 0 until the first frame, even with a minSize of 0.5, and nothing has been
    // scaled by it yet.
    EXPECT_EQ(Of(drop).CurrentSize(), 0.0f);
    EXPECT_EQ(drop.GetTransform().LocalScale(), Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(drop.FindComponent<RigidBody2D>()->Mass(), 4.0f);
}

TEST_F(LiquidTest, ThePulseStartsAtOneBoundAndItsLegEndsAtTheOther) {
    bool grewFirst = false;
    bool shrankFirst = false;
    // Eight seeds are tried so that both starting bounds turn up; the two flags prove that each
    // did at least once.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Random::Shared().Seed(seed);
        SceneObject& drop = Droplet(R"("minSize": 0.5, "maxSize": 1)");
        StepFrames(1);
        const float start = Of(drop).CurrentSize();
        ASSERT_TRUE(start == 0.5f || start == 1.0f);
        ExpectSized(drop, start);
        (start == 0.5f ? grewFirst : shrankFirst) = true;

        // Completing the pulse jumps to the end of its current leg, so a droplet that started at
        // 0.5 must now be at 1, with scale, mass and trail already updated and no frame stepped.
        Of(drop).Pulse().Complete();
        ExpectSized(drop, start == 0.5f ? 1.0f : 0.5f);
        GetScene().DestroyEverything();
    }
    EXPECT_TRUE(grewFirst);
    EXPECT_TRUE(shrankFirst);
}

TEST_F(LiquidTest, WhilePulsingScaleMassAndTrailFollowTheSizeWithinItsBounds) {
    Random::Shared().Seed(11);
    SceneObject& drop = Droplet("\"minPeriod\": 1, \"maxPeriod\": 2");
    // Each extreme starts at the opposite bound, so the checks at the end pass only if the size
    // really travelled nearly the whole way.
    float smallest = 1.0f;
    float largest = 0.5f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        StepFrames(1);
        const float size = Of(drop).CurrentSize();
        ASSERT_GE(size, 0.5f);
        ASSERT_LE(size, 1.0f);
        ExpectSized(drop, size);
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
    }
    // Eight seconds hold at least two legs of at most two seconds after a delay of at most two.
    EXPECT_LT(smallest, 0.51f);
    EXPECT_GT(largest, 0.99f);
}

TEST_F(LiquidTest, TheYoyoGoesThereAndBackInTwiceThePeriodWithoutJumps) {
    Random::Shared().Seed(5);
    SceneObject& drop = Droplet(R"("minPeriod": 1.5, "maxPeriod": 1.5)");
    // Past the start delay, which is at most one period.
    StepSeconds(1.5 + Frame);
    const float begin = Of(drop).CurrentSize();
    float smallest = begin;
    float largest = begin;
    float last = begin;
    // 180 frames are 3 seconds, two legs of 1.5, so the size must come back to where it began
    // whatever point of the pulse that was.
    for (int frame = 0; frame < 180; ++frame) {
        StepFrames(1);
        const float size = Of(drop).CurrentSize();
        // A leg covers 0.5 in 90 frames, about 0.0056 a frame on average. The limit of 0.02 leaves
        // room for easing but catches a jump between the bounds.
        EXPECT_LT(std::abs(size - last), 0.02f);
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
        last = size;
    }
    EXPECT_NEAR(last, begin, 1e-3f);
    EXPECT_LT(smallest, 0.52f);
    EXPECT_GT(largest, 0.98f);
}

TEST_F(LiquidTest, EqualBoundsKeepTheSizeForGoodWhileThePulseRuns) {
    SceneObject& drop = Droplet(R"("minSize": 0.8, "maxSize": 0.8)");
    StepSeconds(6.0);
    ExpectSized(drop, 0.8f);
    // A tween between equal ends has nothing to change, but it must keep running instead of
    // finishing.
    EXPECT_TRUE(Of(drop).Pulse().IsPlaying());
}

TEST_F(LiquidTest, WithoutTrailsOnlyScaleAndMassFollow) {
    SceneObject& drop = Droplet(R"("minSize": 0.5, "maxSize": 0.5)", false);
    StepFrames(1);
    ExpectSized(drop, 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LiquidTest, WithoutABodyTheDropletStillPulsesAndSaysWhatIsMissing) {
    SceneObject& drop = Droplet(R"("minSize": 0.5, "maxSize": 0.5)", true, false);
    StepFrames(1);
    ExpectSized(drop, 0.5f);
    EXPECT_TRUE(log.Contains("Liquid on \"Drop\" has no 2D rigid body"));
}

TEST_F(LiquidTest, ADropletPulsingDownToNothingKeepsAHundredthOfItsSizeInThePhysicsWorld) {
    SceneObject& drop = Droplet(R"("minSize": 0, "maxSize": 0)");
    StepSeconds(1.0);
    EXPECT_EQ(Of(drop).CurrentSize(), 0.0f);
    EXPECT_TRUE(Of(drop).Pulse().IsPlaying());
    // Only scale and mass stop at this floor; the size itself and the trail width go down to 0.
    // That is why ExpectSized, which expects everything to follow the size, isn't used here.
    const float floor = Liquid::MinPhysicalSize;
    EXPECT_EQ(drop.GetTransform().LocalScale(), Vec3(2.0f * floor, 2.0f * floor, 1.0f));
    EXPECT_FLOAT_EQ(drop.FindComponent<RigidBody2D>()->Mass(), 4.0f * floor * floor * floor);
    EXPECT_FLOAT_EQ(drop.FindChild("Tail")->FindComponent<TrailRenderer>()->widthMultiplier, 0.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LiquidTest, FromZeroTheDropletPulsesUpToItsMaximum) {
    Random::Shared().Seed(3);
    SceneObject& drop = Droplet(R"("minSize": 0, "maxSize": 1, "minPeriod": 1, "maxPeriod": 1)");
    float largest = 0.0f;
    float smallest = 1.0f;
    // Four seconds hold a delay of at most one second and then three legs of one second, enough to
    // reach both ends.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        StepFrames(1);
        largest = std::max(largest, Of(drop).CurrentSize());
        smallest = std::min(smallest, Of(drop).CurrentSize());
    }
    EXPECT_GT(largest, 0.99f);
    EXPECT_LT(smallest, 0.01f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LiquidTest, BoundsOutOfRangeAreLocatedErrorsAtLoad) {
    // 1001 lies just past the largest size content may give; 1000 still loads, as the clamping
    // test shows.
    const std::pair<const char*, const char*> cases[] = {
        {"maxSize", "1e20"}, {"minSize", "-0.5"}, {"maxSize", "1001"}, {"minPeriod", "-1"}};
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(field + std::string(" ") + value);
        const std::vector<ContentError> errors =
            TemplateErrors(library, "droplet.json",
                           std::string(R"({"name": "Drop", "components": [
                {"type": "RigidBody2D"}, {"type": "CircleCollider2D"},
                {"type": "Liquid", ")") +
                               field + "\": " + value + "}]}");
        ASSERT_EQ(errors.size(), 1u) << Describe(errors);
        EXPECT_EQ(errors[0].file, "droplet.json");
        EXPECT_EQ(errors[0].objectPath, "Drop");
        EXPECT_EQ(errors[0].component, "Liquid");
        EXPECT_EQ(errors[0].field, field);
    }
}

TEST_F(LiquidTest, BoundsSetByCodeAreCheckedOnTheFirstFrame) {
    SceneObject& drop = Droplet(R"("minSize": 0.5)");
    // Set after the template was parsed, so the check at load can't see it and the one on the
    // first frame has to. The droplet then keeps its authored scale and mass, and no pulse starts.
    Of(drop).maxSize = std::numeric_limits<float>::infinity();
    StepSeconds(1.0);
    EXPECT_TRUE(log.Contains("Liquid on \"Drop\": field \"maxSize\" must be finite"));
    EXPECT_EQ(drop.GetTransform().LocalScale(), Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(drop.FindComponent<RigidBody2D>()->Mass(), 4.0f);
    EXPECT_FALSE(Of(drop).Pulse().IsActive());
}

TEST_F(LiquidTest, APulsePastThePhysicsLimitsIsClampedWithOneWarning) {
    // Authored heavy and large, then pulsing to a thousand times that.
    auto parsed = library.ParseTemplate("droplet.json", R"({"name": "Drop", "scale": [20, 20, 1],
        "components": [{"type": "RigidBody2D", "mass": 1e6}, {"type": "CircleCollider2D"},
                       {"type": "Liquid", "minSize": 1000, "maxSize": 1000}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    SceneObject& drop = *parsed.Value()->Instantiate().Value();
    StepSeconds(1.0);
    // The size is within its own bounds, but 20 * 1000 for the scale and 1e6 * 1000^3 for the mass
    // are not within the physics limits. Only those two are clamped, and a second of frames gives
    // a single warning.
    EXPECT_EQ(Of(drop).CurrentSize(), 1000.0f);
    EXPECT_EQ(drop.GetTransform().LocalScale().x, PhysicsLimits2D::MaxScale);
    EXPECT_EQ(drop.FindComponent<RigidBody2D>()->Mass(), PhysicsLimits2D::MaxMass);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Liquid on \"Drop\": at size 1000"), 1);
    EXPECT_TRUE(std::isfinite(drop.GetTransform().Position().y));
}

TEST_F(LiquidTest, ADestroyedDropletOrLiquidStopsPulsing) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject);
        SceneObject& drop = Droplet("\"minPeriod\": 1, \"maxPeriod\": 1");
        StepFrames(2);
        // The handle is kept by value because it is asked about the tween after the Liquid that
        // started it is gone.
        const TweenHandle pulse = Of(drop).Pulse();
        ASSERT_TRUE(pulse.IsActive());
        if (wholeObject) {
            GetScene().Destroy(drop);
        } else {
            GetScene().Destroy(Of(drop));
        }
        // Destruction takes effect at the end of this frame; the pulse may still move once in it.
        StepFrames(1);
        // The droplet may be read again only if just its Liquid was destroyed; for a destroyed
        // object the zero vector merely fills the variable.
        const Vec3 scale = wholeObject ? Vec3(0.0f) : drop.GetTransform().LocalScale();
        StepSeconds(2.0);
        EXPECT_FALSE(pulse.IsActive());
        EXPECT_EQ(engine.System<TweenSystem>().ActiveCount(), 0);
        if (!wholeObject) {
            EXPECT_EQ(drop.GetTransform().LocalScale(), scale);
        }
        GetScene().DestroyEverything();
    }
}

}  // namespace
}  // namespace tf::testing
