/*
 * Plays chains of moves and idle gaps on scene objects and reads back where they are and which way
 * they face. A sequence acts as one tween whose period is the sum of its steps, so its delay,
 * loops and completion apply to the whole, while a step may have a delay, loops and a callback of
 * its own. Several tests jump over steps or whole legs in a single frame, because the result must
 * follow from the time played and not from how frames divide it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace tf::testing {
namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    // Must stay above transform, which is initialised from it: members are built in the order of
    // their declaration.
    SceneObject& mover = Create("Mover");
    Transform& transform = mover.GetTransform();

    // Linear by default, so that half the time means half the way and expected positions can be
    // worked out by hand.
    Tween MoveTo(const Vec3& target, float duration, Easing easing = Easing::Linear) {
        return Tween::Move(mover, target, duration).SetEasing(easing);
    }
};

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& label) {
    // One distance covers all three axes. The tolerance leaves room for float error that builds up
    // over many small frames.
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << label << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(TweenSequenceTest, PeriodIsTheSumOfItsSteps) {
    TweenSequence sequence;
    sequence.Append(MoveTo(Vec3(1.0f), 1.0f))
        .AppendIdleInterval(0.5f)
        .Append(MoveTo(Vec3(0.0f), 0.5f).SetStartDelay(0.25f).SetLoops(2));
    // The last step's delay counts once and its half second twice, 0.25 + 2 * 0.5 = 1.25, which
    // makes 2.75 with the steps before it.
    EXPECT_DOUBLE_EQ(sequence.Period(), 1.0 + 0.5 + 0.25 + 1.0);
    sequence.SetStartDelay(1.0f).SetLoops(3);
    // The sequence's own delay lies outside the period and is not repeated: 1 + 3 * 2.75 = 9.25.
    EXPECT_DOUBLE_EQ(sequence.Span(), 1.0 + 3 * 2.75);
}

TEST_F(TweenSequenceTest, EachStepPlaysInItsTurn) {
    const TweenHandle handle = tweens.Play(TweenSequence()
                                               .Append(MoveTo(Vec3(2.0f, 0.0f, 0.0f), 1.0f))
                                               .AppendIdleInterval(0.5f)
                                               .Append(MoveTo(Vec3(2.0f, 4.0f, 0.0f), 1.0f))
                                               .SetOnComplete([this] { ++completions; }));
    const struct {
        double time;
        Vec3 expected;
    } points[] = {
        {0.5, {1.0f, 0.0f, 0.0f}},
        {1.25, {2.0f, 0.0f, 0.0f}},  // idle
        {2.0, {2.0f, 2.0f, 0.0f}},
        {2.5, {2.0f, 4.0f, 0.0f}},
    };
    double played = 0.0;
    for (const auto& p : points) {
        // The same sequence runs on from point to point, so only the time since the last one is
        // played and the points must be in rising order.
        StepSeconds(p.time - played);
        played = p.time;
        ExpectNear(transform.Position(), p.expected, "at " + std::to_string(p.time));
    }
    // The last point, 2.5 s, is the full length of 1 + 0.5 + 1, so the sequence has just ended.
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, StepsSkippedByALongFrameStillPlayOutInOrder) {
    // The second move is relative: it reads its start where the first one ended.
    tweens.Play(TweenSequence()
                    .Append(MoveTo(Vec3(1.0f, 0.0f, 0.0f), 1.0f))
                    .Append(MoveTo(Vec3(0.0f, 1.0f, 0.0f), 1.0f).SetRelative())
                    .Append(MoveTo(Vec3(1.0f, 1.0f, 3.0f), 1.0f))
                    .SetLoops(2));
    // One frame covers the first leg of 3 s and 1.5 s of the second. The skipped first move must
    // still write its end, or the relative move would take its start from the wrong place. Half of
    // that move then gives y = 0.5.
    engine.Step(4.5);
    ExpectNear(transform.Position(), Vec3(1.0f, 0.5f, 0.0f), "in the second leg");
    // The time now played, 14.5 s, is far beyond the 6 s of both legs; the surplus is dropped and
    // the last target stands.
    engine.Step(10.0);
    ExpectNear(transform.Position(), Vec3(1.0f, 1.0f, 3.0f), "at the end");
}

// There and back with stops, as a level's moving platform does: in-out quadratic, period 4 s.
TEST_F(TweenSequenceTest, EndlessRestartLoopIsRightAfterAnyStep) {
    const Vec3 start = transform.Position();
    const Vec3 end(1.0f, 0.0f, 0.0f);
    // Puts the object back before each run, because the first move takes its start from wherever
    // the object is.
    auto play = [&] {
        transform.SetPosition(start);
        return tweens.Play(TweenSequence()
                               .Append(MoveTo(end, 1.0f, Easing::InOutQuad))
                               .AppendIdleInterval(1.0f)
                               .Append(MoveTo(start, 1.0f, Easing::InOutQuad))
                               .AppendIdleInterval(1.0f)
                               .SetLoops(TweenSettings::Endless));
    };
    // With a period of 4 s, 8.25 s is 0.25 s into the third leg: 2 * 0.25 * 0.25 = 0.125. At 10.75
    // s the move back is three quarters done, so x = 1 - 0.875 = 0.125. And 4001.5 s is 1000
    // periods plus 1.5 s, in the idle at the far end.
    const struct {
        double time;
        float x;
    } points[] = {
        {0.5, 0.5f},    {1.5, 1.0f},     {2.25, 0.875f}, {3.5, 0.0f},
        {8.25, 0.125f}, {10.75, 0.125f}, {4001.5, 1.0f},
    };
    for (const auto& p : points) {
        // Plays to each point twice, once in a single frame and once in ordinary frames, and
        // expects the same position.
        for (const double frame : {p.time, Frame}) {
            // The point beyond an hour is reached in one jump only, as small frames would take a
            // very large number of updates.
            if (frame < p.time && p.time > 20.0) {
                continue;
            }
            const TweenHandle handle = play();
            StepSeconds(p.time, frame);
            EXPECT_NEAR(transform.Position().x, p.x, 1e-4f)
                << "at " << p.time << " in steps of " << frame;
            EXPECT_TRUE(handle.IsPlaying());
            // The sequence is endless, so without this it would go on moving the same object
            // during the next run.
            handle.Kill();
        }
    }
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysItsStepsBackwards) {
    // The period is 2 s, and in the second leg the time runs backward: 3.25 s reads the sequence
    // at 4 - 3.25 = 0.75 s, inside the move. At 2.5 s it reads 1.5 s, which is in the idle, so the
    // object has not moved yet.
    const struct {
        int loops;
        double time;
        float x;
        bool done;
    } cases[] = {
        {3, 1.5, 1.0f, false},                           // idle at the far end
        {3, 2.5, 1.0f, false},                           // backward through the idle
        {3, 3.25, 0.75f, false},                         // backward through the move
        {3, 4.5, 0.5f, false},                           // forward again
        {3, 10.0, 1.0f, true},   {2, 10.0, 0.0f, true},  // an even count ends where it began
    };
    for (const auto& c : cases) {
        // The case before left the object elsewhere, and the move would start from there.
        transform.SetPosition(Vec3(0.0f));
        completions = 0;
        const TweenHandle handle = tweens.Play(TweenSequence()
                                                   .Append(MoveTo(Vec3(1.0f, 0.0f, 0.0f), 1.0f))
                                                   .AppendIdleInterval(1.0f)
                                                   .SetLoops(c.loops, LoopType::Yoyo)
                                                   .SetOnComplete([this] { ++completions; }));
        engine.Step(c.time);
        EXPECT_NEAR(transform.Position().x, c.x, 1e-5f) << c.loops << " loops at " << c.time;
        EXPECT_EQ(handle.IsActive(), !c.done);
        EXPECT_EQ(completions, c.done ? 1 : 0);
        // Does nothing for the finished cases; the others would still be moving the object in the
        // next one.
        handle.Kill();
    }
}

TEST_F(TweenSequenceTest, RestartPutsEveryStepBackToItsStart) {
    SceneObject& other = Create("Other");
    tweens.Play(
        TweenSequence()
            .Append(MoveTo(Vec3(1.0f, 0.0f, 0.0f), 1.0f))
            .Append(Tween::Move(other, Vec3(0.0f, 1.0f, 0.0f), 1.0f).SetEasing(Easing::Linear))
            .SetLoops(2));
    // The first leg takes 2 s and leaves the other object at y = 1. Half a second into the second
    // leg its step is not due yet, but the restart must already have put it back.
    engine.Step(2.5);
    ExpectNear(transform.Position(), Vec3(0.5f, 0.0f, 0.0f), "first step, second leg");
    ExpectNear(other.GetTransform().Position(), Vec3(0.0f), "second step, not reached yet");
}

TEST_F(TweenSequenceTest, ZeroLengthStepsTakeNoTime) {
    tweens.Play(TweenSequence()
                    .AppendIdleInterval(0.0f)
                    .Append(MoveTo(Vec3(1.0f, 0.0f, 0.0f), 0.5f))
                    .AppendIdleInterval(0.0f)
                    .Append(MoveTo(Vec3(0.0f), 0.5f))
                    .SetLoops(TweenSettings::Endless));
    // The moves take 1 s together. After 0.25 s the object is halfway out, after 0.75 s halfway
    // back, and at 1 s it is at 0, where the end of one leg and the start of the next agree.
    engine.Step(0.25);
    EXPECT_NEAR(transform.Position().x, 0.5f, 1e-5f);
    engine.Step(0.5);
    EXPECT_NEAR(transform.Position().x, 0.5f, 1e-5f);
    engine.Step(0.25);
    EXPECT_NEAR(transform.Position().x, 0.0f, 1e-5f);
    // Nothing but zero-length steps, endlessly: every frame is the end of a leg.
    const TweenHandle empty =
        tweens.Play(TweenSequence().AppendIdleInterval(0.0f).SetLoops(TweenSettings::Endless));
    // The leg cannot be found by dividing the time by a period of 0, yet the sequence must neither
    // hang the frame nor end.
    StepFrames(3);
    EXPECT_TRUE(empty.IsPlaying());
}

TEST_F(TweenSequenceTest, StepOnCompleteRunsOnEveryLoop) {
    int stepCompletions = 0;
    tweens.Play(TweenSequence()
                    .Append(MoveTo(Vec3(1.0f), 0.5f).SetOnComplete([&] { ++stepCompletions; }))
                    .AppendIdleInterval(0.5f)
                    .SetLoops(3)
                    .SetOnComplete([this] { ++completions; }));
    StepSeconds(5.0, 0.1);
    // A leg lasts 1 s, so the three legs fit into the 5 s played. The step reports once in each
    // leg, the sequence once at its end.
    EXPECT_EQ(stepCompletions, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequenceTest, LookAtTurnsTheForwardAxisTowardsThePointItFacesAtItsStart) {
    // The turn begins where the move ends, so it looks back at the origin.
    tweens.Play(
        TweenSequence()
            .Append(MoveTo(Vec3(0.0f, 0.0f, 5.0f), 1.0f))
            .Append(Tween::LookAt(mover, Vec3(5.0f, 0.0f, 5.0f), 1.0f).SetEasing(Easing::Linear))
            .Append(Tween::LookAt(mover, Vec3(0.0f), 1.0f).SetEasing(Easing::Linear)));
    engine.Step(1.5);
    // From (0, 0, 5) the point lies along +x, while the object still faces +z. Half of that
    // quarter turn is 45 degrees, midway between the two axes.
    ExpectNear(transform.Forward(), glm::normalize(Vec3(1.0f, 0.0f, 1.0f)), "halfway round");
    engine.Step(0.5);
    ExpectNear(transform.Forward(), Vec3(1.0f, 0.0f, 0.0f), "facing the point");
    ExpectNear(transform.Up(), Vec3(0.0f, 1.0f, 0.0f), "world up kept");
    engine.Step(1.0);
    // The origin lies along -z from where the move ended. Measured from the object's first
    // position, the direction would have had no length.
    ExpectNear(transform.Forward(), Vec3(0.0f, 0.0f, -1.0f), "facing the origin");
}

TEST_F(TweenSequenceTest, KilledSequenceLeavesTheObjectWhereItIs) {
    const TweenHandle handle =
        tweens.Play(TweenSequence().Append(MoveTo(Vec3(2.0f, 0.0f, 0.0f), 1.0f)).SetLoops(-1));
    engine.Step(0.25);
    handle.Kill();
    StepSeconds(2.0);
    // A quarter of the 2 units had been covered when the kill came; the object neither jumps to
    // the end nor returns to the start.
    ExpectNear(transform.Position(), Vec3(0.5f, 0.0f, 0.0f), "after the kill");
}

TEST_F(TweenSequenceTest, SequenceDiesWithAnObjectItMoves) {
    SceneObject& other = Create("Other");
    const TweenHandle handle = tweens.Play(TweenSequence()
                                               .Append(MoveTo(Vec3(1.0f), 1.0f))
                                               .Append(Tween::Move(other, Vec3(1.0f), 1.0f))
                                               .SetOnComplete([this] { ++completions; }));
    engine.Step(0.5);
    // The step that moves this object has not begun, but losing it ends the whole sequence now,
    // not when that step comes up.
    GetScene().DestroyImmediate(other);
    StepSeconds(3.0);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(completions, 0);
    // Halfway through its own move, the surviving object stays at 0.5 on each axis.
    ExpectNear(transform.Position(), Vec3(0.5f), "where it stopped");
}

}  // namespace
}  // namespace tf::testing
