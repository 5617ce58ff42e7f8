/*
 * Runs single tweens on a float through a getter and a setter and compares the result with values
 * worked out by hand. The start value is read once, when the delay is over, and later legs reuse
 * it. Time comes from stepping the engine, in exact amounts where a curve value is checked or in
 * many small frames where rounding and frame boundaries matter. The completion count rises when a
 * tween ends by itself and not when it is killed, and exceptions from game code end up in the log
 * instead of reaching the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "tests/platform/tween/TweenTestSupport.h"

namespace tf::testing {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, FloatTweenRunsFromTheValueAtStartToTheEnd) {
    // Out-quadratic at a quarter is 1 - 0.75 * 0.75 = 0.4375, which gives 2 + 4 * 0.4375 = 3.75.
    // In-cubic is 1/64 there and 1/8 at half time, hence 2.0625 and 2.5.
    const struct {
        std::optional<Easing> easing;
        float quarter;
        float half;
    } cases[] = {
        {std::nullopt, 2.0f + 4.0f * 0.4375f, 5.0f},  // the default: out-quadratic
        {Easing::Linear, 3.0f, 4.0f},
        {Easing::InCubic, 2.0f + 4.0f / 64.0f, 2.5f},
    };
    for (const auto& c : cases) {
        value = 2.0f;
        completions = 0;
        Tween tween = ValueTo(6.0f, 1.0f);
        // No easing is set for the first case, so it tests the tween's own default.
        if (c.easing) {
            tween.SetEasing(*c.easing);
        }
        const TweenHandle handle = tweens.Play(tween);
        engine.Step(0.25);
        EXPECT_NEAR(value, c.quarter, 1e-6f);
        engine.Step(0.25);
        EXPECT_NEAR(value, c.half, 1e-6f);
        engine.Step(0.5);
        // Compared exactly: three quarters of rounded steps must not leave the last write beside
        // the end value.
        EXPECT_EQ(value, 6.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweenTest, ZeroDurationTweenEndsAtItsFirstUpdate) {
    const TweenHandle handle = tweens.Play(ValueTo(4.0f, 0.0f));
    // Play itself writes nothing, even when there is no time to wait; the setter first runs in the
    // next update.
    EXPECT_EQ(writes, 0);
    engine.Step(Frame);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, RelativeTweenCountsFromTheStartValue) {
    value = 2.0f;
    // The 3 is an offset here, not a target: from 2 the tween ends at 5 and passes 3.5 halfway.
    tweens.Play(ValueTo(3.0f, 1.0f).SetRelative().SetEasing(Easing::Linear));
    engine.Step(0.5);
    EXPECT_NEAR(value, 3.5f, 1e-6f);
    engine.Step(0.5);
    EXPECT_NEAR(value, 5.0f, 1e-6f);
}

// Out-quadratic from 0 to 1 over 1 s: 0.25 -> 0.4375, 0.5 -> 0.75, 0.75 -> 0.9375.
TEST_F(TweenTest, LoopsLandOnTheRightLegForSmallAndLargeSteps) {
    const struct {
        LoopType type;
        int loops;
        double time;
        float expected;
        bool done;
    } cases[] = {
        {LoopType::Restart, 3, 1.5, 0.75f, false},
        {LoopType::Restart, 3, 2.25, 0.4375f, false},
        {LoopType::Restart, 2, 5.0, 1.0f, true},
        // A backward leg runs the curve in reverse time: 1.25 periods reads like 0.75.
        {LoopType::Yoyo, 3, 1.25, 0.9375f, false},
        {LoopType::Yoyo, 3, 1.5, 0.75f, false},
        {LoopType::Yoyo, 3, 1.75, 0.4375f, false},
        {LoopType::Yoyo, 3, 2.25, 0.4375f, false},
        {LoopType::Yoyo, 2, 5.0, 0.0f, true},
        {LoopType::Yoyo, 3, 5.0, 1.0f, true},
    };
    for (const auto& c : cases) {
        // Each case runs once as a single jump and once in ordinary frames, so a leg may be
        // skipped in one frame or reached gradually.
        for (const double frame : {c.time, Frame}) {
            // The tween takes its start from this variable, so what the last run left in it would
            // shift the whole curve.
            value = 0.0f;
            completions = 0;
            const TweenHandle handle = tweens.Play(ValueTo(1.0f, 1.0f).SetLoops(c.loops, c.type));
            StepSeconds(c.time, frame);
            const std::string label = std::string(c.type == LoopType::Yoyo ? "yoyo " : "restart ") +
                                      std::to_string(c.loops) + " at " + std::to_string(c.time) +
                                      " in steps of " + std::to_string(frame);
            EXPECT_NEAR(value, c.expected, 1e-4f) << label;
            EXPECT_EQ(handle.IsActive(), !c.done) << label;
            EXPECT_EQ(completions, c.done ? 1 : 0) << label;
            // A case that is not done would go on writing the same float during the next one.
            handle.Kill();
        }
    }
}

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
    const TweenHandle handle =
        tweens.Play(ValueTo(1.0f, 1.0f).SetLoops(TweenSettings::Endless, LoopType::Yoyo));
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 500; ++frame) {
        engine.Step(0.1);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The 50 s make 25 round trips, but samples 0.1 s apart need not hit the turning points
    // exactly, so the bounds leave a margin.
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, MillionLegsInOneFrameLandOnTheRightLeg) {
    // 2^20 legs of 2^-10 s, then a quarter into the next (even, so forward) leg.
    const float leg = 1.0f / 1024.0f;
    tweens.Play(ValueTo(1.0f, leg).SetLoops(TweenSettings::Endless, LoopType::Yoyo));
    // The leg and the step are sums of powers of two and so are held exactly; rounding cannot push
    // the time into a neighbouring leg. A quarter into a forward leg reads 0.4375.
    engine.Step(1024.0 + leg / 4.0);
    EXPECT_NEAR(value, 0.4375f, 1e-4f);
}

TEST_F(TweenTest, StartDelayRunsOnceAndTheStartValueIsReadWhenItEnds) {
    tweens.Play(ValueTo(10.0f, 1.0f).SetEasing(Easing::Linear).SetStartDelay(0.5f).SetLoops(2));
    engine.Step(0.25);
    EXPECT_EQ(writes, 0);
    value = 2.0f;  // changed by the game during the delay
    // Of the 0.75 s played so far, 0.5 s went to the delay. The remaining quarter leads from 2
    // towards 10: 2 + 8 * 0.25 = 4.
    engine.Step(0.5);
    EXPECT_NEAR(value, 2.0f + 8.0f * 0.25f, 1e-5f);
    engine.Step(1.0);  // 0.25 into the second leg: no second delay
    // The second leg starts from the stored 2, not from the 10 the first leg had reached.
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    // Brings the total to 2.5 s, the delay plus two legs, which is exactly the end.
    engine.Step(0.75);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LongFrameCarriesOverTheStartDelay) {
    tweens.Play(ValueTo(1.0f, 1.0f).SetStartDelay(2.0f));
    // The delay uses up 2 s of the frame and the other 0.5 s is played at once instead of waiting
    // for the next frame.
    engine.Step(2.5);
    EXPECT_NEAR(value, 0.75f, 1e-6f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float real = 0.0f;
    tweens.Play(ValueTo(1.0f, 1.0f));
    tweens.Play(Tween::Float([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                    .SetUnscaledTime(true));
    // Set after both tweens were played, so the scale must take effect on tweens that are already
    // running.
    engine.GetTime().SetTimeScale(0.0f);
    StepSeconds(0.5);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    engine.GetTime().SetTimeScale(0.5f);
    // At half scale this step is worth 0.25 s to the scaled tween. It had stood at 0 before, so it
    // reads 0.4375.
    engine.Step(0.5);
    EXPECT_NEAR(value, 0.4375f, 1e-5f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
    SceneObject& droplet = Create("Droplet");
    const TweenHandle handle = tweens.Play(ValueTo(1.0f, 1.0f).LinkTo(droplet));
    engine.Step(0.25);
    const int writesBefore = writes;
    const float valueBefore = value;
    GetScene().Destroy(droplet);
    // Checked before another frame runs: the handle reads as inactive as soon as its object is
    // marked for destruction.
    EXPECT_FALSE(handle.IsActive());
    StepFrames(30);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(value, valueBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingGameCodeIsLoggedOnceAndKillsTheTween) {
    // The return type has to be spelled out. A lambda that only throws is deduced to return void
    // and would not fit a function that returns float.
    const std::function<float()> throwingGetter = []() -> float {
        throw std::runtime_error("getter broke");
    };
    const std::function<void(float)> throwingSetter = [](float) {
        throw std::runtime_error("setter broke");
    };
    const struct {
        std::function<float()> getter;
        std::function<void(float)> setter;
        const char* message;
    } cases[] = {
        {throwingGetter, [](float) {}, "tween getter: getter broke"},
        {[] { return 0.0f; }, throwingSetter, "tween setter: setter broke"},
    };
    for (const auto& c : cases) {
        // Clears the error of the case before, which would otherwise be counted again.
        log.Clear();
        const TweenHandle handle = tweens.Play(Tween::Float(c.getter, c.setter, 1.0f, 1.0f));
        // Ten frames, so that a tween left alive after the first exception would log again and
        // fail the count of one.
        StepFrames(10);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_FALSE(handle.IsActive()) << c.message;
    }
}

TEST_F(TweenTest, ThrowingOnCompleteIsLoggedAndTheTweenStillEnds) {
    const TweenHandle handle =
        tweens.Play(ValueTo(1.0f, 0.5f).SetOnComplete([] { throw std::runtime_error("no more"); }));
    engine.Step(1.0);
    EXPECT_TRUE(log.Contains("tween on-complete: no more"));
    // The end value is written although the callback throws, and the exception does not keep the
    // tween alive.
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, SetterMayKillItsOwnTween) {
    // Declared before the tween so that the setter can capture it by reference. It is filled when
    // Play returns, before the setter first runs.
    TweenHandle self;
    self = tweens.Play(Tween::Float([&] { return value; },
                                    [&](float v) {
                                        value = v;
                                        // The limit lies between the values of the fifth and sixth
                                        // frames, 0.5 and 0.6, so rounding cannot change which
                                        // frame makes the kill.
                                        if (v > 0.55f) {
                                            self.Kill();
                                        }
                                    },
                                    1.0f, 1.0f)
                           .SetEasing(Easing::Linear));
    StepFrames(20, 0.1);
    // The write in progress stands, and the 14 frames after it add none.
    EXPECT_NEAR(value, 0.6f, 1e-5f);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, OnCompleteMayPlayTheNextTween) {
    float second = 0.0f;
    tweens.Play(ValueTo(1.0f, 0.5f).SetOnComplete([&] {
        tweens.Play(Tween::Float([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f)
                        .SetEasing(Easing::Linear));
    }));
    engine.Step(0.5);
    // Played from inside the update: it moves from the next frame on.
    EXPECT_EQ(second, 0.0f);
    engine.Step(0.25);
    EXPECT_NEAR(second, 0.25f, 1e-6f);
    // Only the second tween counts, as the one that started it has ended.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, InvalidRecipesAreRefused) {
    SceneObject& gone = Create("Gone");
    // Taken while the object is still alive, so that Move later receives a reference to an object
    // that is gone.
    const Ref<SceneObject> goneRef(gone);
    GetScene().DestroyImmediate(gone);
    // Each entry must throw while the recipe is being built, before Play is called. An endless
    // step is refused in a sequence because a step after it would never get its turn.
    const std::function<void()> cases[] = {
        [&] { ValueTo(1.0f, -1.0f); },
        [&] { ValueTo(1.0f, std::numeric_limits<float>::quiet_NaN()); },
        [&] { ValueTo(1.0f, 1.0f).SetLoops(0); },
        [&] { ValueTo(1.0f, 1.0f).SetLoops(-2); },
        [&] { ValueTo(1.0f, 1.0f).SetStartDelay(-0.1f); },
        [&] {
            Tween::Float(
                nullptr, [](float) {}, 1.0f, 1.0f);
        },
        [&] { Tween::Move(goneRef, Vec3(1.0f), 1.0f); },
        [&] { TweenSequence().Append(ValueTo(1.0f, 1.0f).SetLoops(TweenSettings::Endless)); },
    };
    int index = 0;
    for (const auto& make : cases) {
        EXPECT_THROW(make(), std::invalid_argument) << "case " << index++;
    }
}

}  // namespace
}  // namespace tf::testing
