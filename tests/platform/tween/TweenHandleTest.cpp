/*
 * Checks that a tween handle steers only the tween it was issued for and goes inert once that
 * tween ends, its slot is taken again or its engine is gone. Tests start a tween through `tweens`,
 * step the engine by hand, act through the handle and read back the fixture's `value`, `writes`
 * and `completions`. Expected values are eased, not linear in time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/tween/TweenTestSupport.h"

namespace tf::testing {
namespace {

class TweenHandleTest : public TweenFixture {
protected:
    // A one-second tween to 1 stopped by `stop` a quarter second in, active after it or not: it
    // stops playing and writes nothing for the next two seconds, its value where it stopped.
    TweenHandle StopAQuarterIn(void (TweenHandle::*stop)() const, bool staysActive) {
        // Out-quadratic easing gives 1 - (1 - 0.25)^2 = 0.4375 after a quarter second from 0. The
        // two seconds stepped later would carry a running tween past its end, so an unchanged
        // write count shows that it stopped.
        const TweenHandle handle = tweens.Play(ValueTo(1.0f, 1.0f));
        engine.Step(0.25);
        (handle.*stop)();
        EXPECT_EQ(handle.IsActive(), staysActive);
        EXPECT_FALSE(handle.IsPlaying());
        const int writesBefore = writes;
        StepSeconds(2.0);
        EXPECT_EQ(writes, writesBefore);
        EXPECT_NEAR(value, 0.4375f, 1e-6f);
        return handle;
    }
};

TEST_F(TweenHandleTest, PausedTweenMakesNoProgressUntilResumed) {
    const TweenHandle handle = StopAQuarterIn(&TweenHandle::Pause, true);
    EXPECT_NEAR(handle.Elapsed(), 0.25, 1e-9);
    handle.Resume();
    EXPECT_TRUE(handle.IsPlaying());
    engine.Step(0.25);
    // Half the duration has now played: 1 - 0.5^2 = 0.75. Had the paused time counted, the value
    // would be 1.
    EXPECT_NEAR(value, 0.75f, 1e-6f);
}

TEST_F(TweenHandleTest, KillStopsWhereItIsWithoutCompleting) {
    StopAQuarterIn(&TweenHandle::Kill, false);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenHandleTest, CompleteJumpsToTheEndOfTheTweenOrOfAnEndlessLeg) {
    // Each tween runs from 0.5 to 1, so `expected` shows which end Complete picks. Two Yoyo loops
    // finish back at 0.5; an endless tween 1.25 seconds in is on its second leg and finishes that
    // one.
    const struct {
        int loops;
        LoopType type;
        double playedFor;
        float expected;
    } cases[] = {
        {3, LoopType::Restart, 0.25, 1.0f},
        {2, LoopType::Yoyo, 0.25, 0.5f},
        {TweenSettings::Endless, LoopType::Restart, 1.25, 1.0f},
        {TweenSettings::Endless, LoopType::Yoyo, 1.25, 0.5f},  // a backward leg ends at the start
        {1, LoopType::Restart, 0.0, 1.0f},                     // not started yet
    };
    for (const auto& c : cases) {
        value = 0.5f;  // the start value
        completions = 0;
        const TweenHandle handle = tweens.Play(ValueTo(1.0f, 1.0f).SetLoops(c.loops, c.type));
        if (c.playedFor > 0.0) {
            engine.Step(c.playedFor);
        }
        handle.Complete();
        EXPECT_NEAR(value, c.expected, 1e-6f) << c.loops << " loops, played " << c.playedFor;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
        handle.Complete();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenHandleTest, StaleHandleIsDetectedAfterItsSlotIsReused) {
    EXPECT_FALSE(TweenHandle().IsActive());
    const TweenHandle killed = tweens.Play(ValueTo(1.0f, 1.0f));
    killed.Kill();
    const TweenHandle finished = tweens.Play(ValueTo(1.0f, 0.1f));
    // Outlasts the 0.1 second tween, which frees its slot and accounts for the one completion
    // expected at the end.
    engine.Step(0.2);
    const TweenHandle current = tweens.Play(ValueTo(1.0f, 1.0f));
    EXPECT_EQ(current.Slot(), killed.Slot());
    EXPECT_EQ(current.Slot(), finished.Slot());
    EXPECT_NE(current.Generation(), killed.Generation());
    // Both handles name the slot `current` now holds and differ from it only by generation, so
    // none of these calls may reach it.
    for (const TweenHandle& stale : {killed, finished}) {
        EXPECT_FALSE(stale.IsActive());
        stale.Pause();
        stale.Complete();
        stale.Kill();
        EXPECT_EQ(stale.Elapsed(), 0.0);
    }
    EXPECT_TRUE(current.IsPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenHandleTest, HandleOutlivingItsEngineReadsAsInactive) {
    auto other = std::make_unique<Engine>();
    const TweenHandle handle = other->System<TweenSystem>().Play(ValueTo(1.0f, 1.0f));
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(tweens.IsActive(handle));  // not this engine's tween
    other.reset();
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();
}

}  // namespace
}  // namespace tf::testing
