/*
 * Runs movers in a small scene and compares where they are, which way they face and what they feed
 * their animator with values worked out by hand for given game times. A mover is configured before
 * it wakes, then frames are stepped to a chosen scaled time and its transform, tweens or log
 * messages are read. The linear type plays tween sequences, built after a start-up wait if it has
 * stops, while the circular type follows an angle that depends on the time since its start. Tests
 * with several cases mostly unload the scene between them, but game time runs on, so their times
 * are counted from a saved start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "helpers/SingletonHelper.h"
#include "objects/MovingObject.h"
#include "objects/ObjectsComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

using Configure = std::function<void(MovingObject&)>;

// One expected value at a time in seconds. ExpectPath reads x as a position, FacingCase as the x
// component of the forward axis.
struct Sample {
    double time;
    float x;
};

class MovingObjectTest : public SceneTest {
protected:
    // The hook has to be in place before the start-up runs, since that is what creates the host
    // object on which the movers' start-up waits run. Without the host a mover with stops gets no
    // further than its first wait.
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
    }

    // A mover at `at`, configured before it wakes; it starts in the next frame.
    MovingObject& Mover(const Configure& configure = {}, Vec3 at = Vec3(0.0f)) {
        // The batch holds back waking until it goes out of scope on return, after configure has
        // run. The caller therefore gets a mover that is already awake, and may already have
        // switched itself off, but has not started.
        Scene::ConstructionBatch batch(GetScene());
        SceneObject& object = Create("Mover");
        object.GetTransform().SetPosition(at);
        MovingObject& mover = object.AddComponent<MovingObject>();
        if (configure) {
            configure(mover);
        }
        return mover;
    }

    // Steps frames of 1/60 s until scaled game time reaches t.
    void StepTo(double t) {
        // Summed frame times can land a hair below t, and without the small slack that would cost
        // one frame too many. A time already passed steps nothing, and a t between two frames is
        // overshot by less than a frame.
        while (engine.GetTime().ScaledTime() < t - 1e-9) {
            engine.Step(Frame);
        }
    }
    double Now() const { return engine.GetTime().ScaledTime(); }
    static Vec3 At(const MovingObject& mover) { return mover.GetTransform().Position(); }
    static Vec3 Forward(const MovingObject& mover) { return mover.GetTransform().Forward(); }

    // Where the mover is along x at each time, counted from the first frame.
    void ExpectPath(const MovingObject& mover, const std::vector<Sample>& path);
};

void MovingObjectTest::ExpectPath(const MovingObject& mover, const std::vector<Sample>& path) {
    // The samples have to be in ascending order, because time only runs forward: an earlier time
    // after a later one would be compared with the later position.
    for (const Sample& sample : path) {
        StepTo(sample.time);
        EXPECT_NEAR(At(mover).x, sample.x, 1e-4f) << "at " << sample.time;
    }
}

TEST_F(MovingObjectTest, TheDefaultShuttleGoesOneUnitOutAndBackEveryTwoSecondsWithoutPause) {
    MovingObject& mover = Mover({}, Vec3(3.0f, 2.0f, 0.0f));
    // In-out quadratic: halfway in time is halfway along; a tenth in is 2 * 0.1^2 along.
    const std::vector<Sample> path = {{0.5, 3.5f},  {1.0, 4.0f},  {1.1, 3.98f}, {1.5, 3.5f},
                                      {2.0, 3.0f},  {2.1, 3.02f}, {3.0, 4.0f},  {4.0, 3.0f},
                                      {10.0, 3.0f}, {10.5, 3.5f}};
    // One period is 2 s, so the samples at 10 and 10.5 s fall at the start and a quarter of the
    // way into the sixth period and would show a drift that builds up over the loops.
    ExpectPath(mover, path);
    EXPECT_EQ(At(mover).y, 2.0f);
    EXPECT_FALSE(mover.RotationTween().IsActive());
}

TEST_F(MovingObjectTest, AWaitOfOneFirstStaysHalfASecondThenStopsOneSecondAtEachEnd) {
    // Half a stop lasts until 0.5 s, the leg out until 1.5, the stop at the far end until 2.5, the
    // leg back until 3.5 and the stop at the start until 4.5, where the next leg out begins. The
    // samples at 1.0, 3.0 and 5.0 s are the middles of legs.
    MovingObject& mover = Mover([](MovingObject& m) { m.waitDuration = 1.0f; });
    StepFrames(1);
    EXPECT_FALSE(mover.MovementTween().IsActive()) << "built only after the first half stop";
    const std::vector<Sample> path = {{0.25, 0.0f}, {0.5, 0.0f}, {1.0, 0.5f}, {1.5, 1.0f},
                                      {2.0, 1.0f},  {2.5, 1.0f}, {3.0, 0.5f}, {3.5, 0.0f},
                                      {4.0, 0.0f},  {4.5, 0.0f}, {5.0, 0.5f}, {5.5, 1.0f}};
    ExpectPath(mover, path);
}

struct FacingCase {
    const char* name;
    float movementDuration;
    float waitDuration;
    // Whether the turns run in a rotation tween of their own. It is false where the stop is long
    // enough to hold the whole turn as a part of the movement sequence.
    bool separateTurns;
    // Times and the x of the forward axis then: 1 facing the far end, -1 facing back.
    std::vector<Sample> facing;
};

TEST_F(MovingObjectTest, AFacingMoverTurnsAcrossEachArrival) {
    // In the last case the arrivals are at 0.2, 0.4 and 0.6 s and the turns run 0.1-0.3, 0.3-0.5
    // and 0.5-0.7 s, so the samples sit where one turn ends and the next begins, the only moments
    // at which the mover faces straight along x.
    const FacingCase cases[] = {
        // Stops of 1 s: each stop is one turn of exactly that long, in the movement itself.
        // Half a stop first, so the legs run 0.5-1.5 and 2.5-3.5, the turns 1.5-2.5, 3.5-4.5.
        {"long stops", 1.0f, 1.0f, false, {{1.4, 1}, {2.0, 0}, {2.5, -1}, {3.4, -1}, {4.0, 0}}},
        // No stops, 2 s legs: R = 0.5, turns from 0.25 s before to 0.25 s after each arrival
        // (at 2 s and 4 s).
        {"short stops",
         2.0f,
         0.0f,
         true,
         {{1.7, 1}, {2.0, 0}, {2.3, -1}, {3.7, -1}, {4.0, 0}, {4.3, 1}}},
        // Legs of 0.2 s: R is the whole 0.2, so the mover turns without pause, each turn ending
        // in the middle of a leg.
        {"legs shorter than a turn", 0.2f, 0.0f, true, {{0.3, -1}, {0.5, 1}, {0.7, -1}}},
    };
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.UnloadScene();
        // Unloading the scene does not reset the game time, so the sample times of a case are
        // counted from here.
        const double start = Now();
        MovingObject& mover = Mover([&](MovingObject& m) {
            m.faceMovementDirection = true;
            m.movementDuration = c.movementDuration;
            m.waitDuration = c.waitDuration;
        });
        StepFrames(1);
        EXPECT_NEAR(Forward(mover).x, 1.0f, 1e-5f) << "faces the far end at once";
        for (const Sample& sample : c.facing) {
            StepTo(start + sample.time);
            EXPECT_NEAR(Forward(mover).x, sample.x, 0.02f) << "at " << sample.time;
            // A half turn from +x to -x could also go over the top. Up staying at 1 in y rules
            // that out, which the x of the forward axis alone could not.
            EXPECT_NEAR(mover.GetTransform().Up().y, 1.0f, 1e-4f) << "turns about y only";
        }
        EXPECT_EQ(mover.RotationTween().IsActive(), c.separateTurns);
    }
}

TEST_F(MovingObjectTest, TheSeparateTurnsRepeatWithThePeriodOfTheMovement) {
    MovingObject& mover = Mover([](MovingObject& m) {
        m.faceMovementDirection = true;
        m.movementDuration = 2.0f;
    });
    StepTo(0.5);
    ASSERT_TRUE(mover.RotationTween().IsActive());
    // Built 0.25 s after the movement: their clocks keep that distance.
    EXPECT_NEAR(mover.MovementTween().Elapsed() - mover.RotationTween().Elapsed(), 0.25, 0.02);
    // Twenty legs on, the turn still brackets the arrival back at the start.
    StepTo(40.0 - 0.3);
    // The movement repeats every 4 s, so the turn around 40 s begins at 39.75 and the mover still
    // faces back just before it. If the turns' period were off by one frame, ten periods would
    // shift them by about 0.17 s, a third of a turn, and the check at 40 s would fail.
    EXPECT_NEAR(Forward(mover).x, -1.0f, 0.02f);
    StepTo(40.0);
    EXPECT_NEAR(Forward(mover).x, 0.0f, 0.02f);
    EXPECT_NEAR(At(mover).x, 0.0f, 1e-3f);
}

TEST_F(MovingObjectTest, ANegativeWaitCountsAsNoStopWithAWarningNamingTheMover) {
    MovingObject& mover = Mover([](MovingObject& m) {
        m.waitDuration = -1.0f;
        m.faceMovementDirection = true;
        m.movementDuration = 2.0f;
    });
    StepFrames(1);
    // The count of 1 also pins that the warning is not repeated.
    EXPECT_EQ(log.Count(LogLevel::Warning, "MovingObject on \"Mover\": field \"waitDuration\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The shuttle of a 0 s stop, with turns centred on the arrivals.
    StepTo(2.0);
    EXPECT_NEAR(At(mover).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Forward(mover).x, 0.0f, 0.02f);
    StepTo(4.0);
    EXPECT_NEAR(At(mover).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Forward(mover).x, 0.0f, 0.02f);
}

TEST_F(MovingObjectTest, AMoverWithoutAPositiveDurationSwitchesItselfOffAndStays) {
    // NaN is neither above nor below zero, so a check for zero or less would let it through; the
    // duration has to be tested for being positive. The circular type divides time by the
    // duration, so a bad value that got through would spoil the position.
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        engine.UnloadScene();
        MovingObject& mover = Mover([duration](MovingObject& m) {
            m.movementDuration = duration;
            m.movementType = MovementType::Circular;
        });
        // No frame has run yet, so the mover must have switched itself off as it woke. Switching
        // it on again by hand must not stick either.
        EXPECT_FALSE(mover.Enabled());
        mover.SetEnabled(true);
        EXPECT_FALSE(mover.Enabled());
        StepFrames(30);
        EXPECT_EQ(At(mover), Vec3(0.0f));
        EXPECT_FALSE(mover.MovementTween().IsActive());
    }
}

TEST_F(MovingObjectTest, SwitchedOffTheLinearMoverPausesAndOnAgainItGoesOnFromThere) {
    MovingObject& mover = Mover();
    StepTo(0.5);
    mover.StopMovement();
    EXPECT_FALSE(mover.Enabled());
    // The pause of 1 s falls in the middle of a 1 s leg. The half leg that is left then ends at
    // 2.0 s at the far end, whereas a tween that had run on through the pause would be back at the
    // start by then.
    StepTo(1.5);
    EXPECT_NEAR(At(mover).x, 0.5f, 1e-4f);
    EXPECT_FALSE(mover.MovementTween().IsPlaying());
    mover.SetEnabled(true);
    StepTo(2.0);
    EXPECT_NEAR(At(mover).x, 1.0f, 1e-4f);
}

TEST_F(MovingObjectTest, SequencesBuiltAfterTheStartUpWaitsPlayEvenWhileTheMoverIsOff) {
    MovingObject& mover = Mover([](MovingObject& m) {
        m.waitDuration = 0.2f;
        m.faceMovementDirection = true;
    });
    StepFrames(1);
    // With a stop of 0.2 s the sequences are built after 0.1 s, so after one frame there is
    // nothing to pause yet. The leg then runs from 0.1 to 1.1 s and the stop at the far end until
    // 1.3 s.
    mover.StopMovement();
    // Half a stop, then a leg: in the stop at the far end.
    StepTo(1.2);
    EXPECT_TRUE(mover.MovementTween().IsPlaying());
    EXPECT_TRUE(mover.RotationTween().IsPlaying());
    EXPECT_NEAR(At(mover).x, 1.0f, 1e-4f);
}

TEST_F(MovingObjectTest, DestroyingTheMoverLeavesTheObjectWhereItIsAndKillsItsTweens) {
    MovingObject& mover = Mover([](MovingObject& m) {
        m.faceMovementDirection = true;
        m.movementDuration = 2.0f;
    });
    StepTo(1.0);
    // One tween is the movement, the other the separate turns.
    ASSERT_EQ(engine.System<TweenSystem>().ActiveCount(), 2);
    SceneObject& object = mover.Object();
    // Only the component is destroyed here, so the object outlives it and can be checked for
    // standing still.
    GetScene().Destroy(mover);
    StepFrames(1);
    // The position is read after the frame in which the destruction takes effect, because the
    // tween may still move the object in it. In the middle of a 2 s leg that is about 1/60 of a
    // unit, well inside the tolerance of 0.05 around 0.5.
    const Vec3 left = object.GetTransform().Position();
    EXPECT_EQ(engine.System<TweenSystem>().ActiveCount(), 0);
    StepTo(2.0);
    EXPECT_EQ(object.GetTransform().Position(), left);
    EXPECT_NEAR(left.x, 0.5f, 0.05f);
}

TEST_F(MovingObjectTest, NoTweenOutlivesAMoverDestroyedWithItsObject) {
    // One whose turns were built, one still in its start-up wait.
    const float waits[] = {0.0f, 3.0f};
    for (const float wait : waits) {
        SCOPED_TRACE(wait);
        MovingObject& mover = Mover([wait](MovingObject& m) {
            m.faceMovementDirection = true;
            m.movementDuration = 2.0f;
            m.waitDuration = wait;
        });
        // With a wait of 3 s the half stop lasts 1.5 s, so the mover is destroyed during it at 1
        // s, and the 3 s that follow run past the moment when its tweens would have been built.
        // The scene is not unloaded between the cases, so a tween left over from the first would
        // also be counted in the second.
        StepTo(Now() + 1.0);
        GetScene().Destroy(mover.Object());
        StepTo(Now() + 3.0);
        EXPECT_EQ(engine.System<TweenSystem>().ActiveCount(), 0);
    }
}

TEST_F(MovingObjectTest, AMoverDestroyedDuringItsStartUpWaitBuildsNothingAndSaysWhy) {
    MovingObject& mover = Mover([](MovingObject& m) { m.waitDuration = 1.0f; });
    StepFrames(1);
    GetScene().Destroy(mover.Object());
    // The wait belongs to the host and not to the mover, so it still ends at 0.5 s and finds the
    // mover gone. Stepping to 1.0 s takes the test past that point.
    StepTo(1.0);
    EXPECT_EQ(engine.System<TweenSystem>().ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "MovingObject on \"Mover\" was destroyed during its "
                        "start-up wait"),
              1);
}

TEST_F(MovingObjectTest, WithoutTheHostOfTheWaitsTheStartUpStopsAtItsFirstWait) {
    // Destroyed at once, so the host is already gone when the mover begins its wait. With a
    // working host the mover would stand at x = 1 by 2 s.
    GetScene().DestroyImmediate(*SingletonHelper::HostObject(engine));
    MovingObject& mover = Mover([](MovingObject& m) { m.waitDuration = 1.0f; });
    StepTo(2.0);
    EXPECT_EQ(log.Count(LogLevel::Error, "the task was cancelled"), 1);
    EXPECT_FALSE(mover.MovementTween().IsActive());
    EXPECT_EQ(At(mover), Vec3(0.0f));
}

struct CircleCase {
    const char* name;
    // The centre of the circle as seen from the mover's starting place, so its length is the
    // radius.
    Vec3 offset;
    bool rotateToLeft;
    // The angle of the mover as seen from the centre, with x as its cosine and z as its sine. For
    // an offset of (2, 0, 0) the mover is at (-2, 0, 0) from the centre, which is Pi. Turning left
    // adds to the angle: a quarter later it is 3 Pi / 2, or (0, 0, -2) from the centre, which is
    // (2, 0, -2) in the world.
    float startAngle;
    // Where the mover is a quarter of a turn after it started.
    Vec3 quarterTurn;
};

TEST_F(MovingObjectTest, TheCircularMoverStartsWhereItStandsAndRunsRoundTheCentre) {
    const CircleCase cases[] = {
        {"towards -z, to the left", {0, 0, -1}, true, Pi / 2, {-1, 0, -1}},
        {"towards -z, to the right", {0, 0, -1}, false, Pi / 2, {1, 0, -1}},
        {"towards +x, to the left", {2, 0, 0}, true, Pi, {2, 0, -2}},
        {"towards -x", {-1, 0, 0}, true, 0.0f, {-1, 0, 1}},
        {"on the centre", {0, 0, 0}, true, 0.0f, {0, 0, 0}},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.UnloadScene();
        MovingObject& mover = Mover([&](MovingObject& m) {
            m.movementType = MovementType::Circular;
            m.movementDuration = 4.0f;
            m.circleCenterOffset = c.offset;
            m.rotateToLeft = c.rotateToLeft;
        });
        StepFrames(1);
        // The start is taken after the first frame, since the circle's time counts from the frame
        // in which the mover starts.
        const double start = Now();
        EXPECT_NEAR(mover.CurrentAngle(), c.startAngle, 1e-6f);
        EXPECT_NEAR(glm::distance(At(mover), Vec3(0.0f)), 0.0f, 1e-6f);
        StepTo(start + 1.0);
        const Vec3 at = At(mover);
        EXPECT_NEAR(at.x, c.quarterTurn.x, 1e-4f);
        EXPECT_NEAR(at.y, c.quarterTurn.y, 1e-4f);
        EXPECT_NEAR(at.z, c.quarterTurn.z, 1e-4f);
        StepTo(start + 4.0);
        EXPECT_NEAR(glm::distance(At(mover), Vec3(0.0f)), 0.0f, 1e-4f) << "one turn per 4 s";
    }
}

TEST_F(MovingObjectTest, AFacingCircularMoverLooksAlongItsPath) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left);
        engine.UnloadScene();
        MovingObject& mover = Mover([left](MovingObject& m) {
            m.movementType = MovementType::Circular;
            m.movementDuration = 3.0f;
            m.faceMovementDirection = true;
            m.rotateToLeft = left;
        });
        StepTo(Now() + 0.7);
        const Vec3 before = At(mover);
        StepFrames(1);
        const Vec3 travel = glm::normalize(At(mover) - before);
        // One frame at 3 s per turn is an angle of 2 degrees. The straight line between the two
        // positions lies 1 degree off the tangent at the later one, with a cosine of about 0.9998,
        // so the limit leaves room for that.
        EXPECT_GT(glm::dot(Forward(mover), travel), 0.999f);
        EXPECT_NEAR(mover.GetTransform().Up().y, 1.0f, 1e-5f);
    }
}

TEST_F(MovingObjectTest, SwitchedOnAgainTheCircularMoverJumpsToWhereItWouldHaveBeen) {
    MovingObject& mover = Mover([](MovingObject& m) {
        m.movementType = MovementType::Circular;
        m.movementDuration = 4.0f;
    });
    StepFrames(1);
    const double start = Now();
    StepTo(start + 0.5);
    mover.StopMovement();
    const Vec3 stopped = At(mover);
    StepTo(start + 1.5);
    EXPECT_EQ(At(mover), stopped);
    // The linear mover resumes from where it stopped, but here the angle follows from the time
    // since the start, so the second spent switched off is made up in one jump.
    mover.SetEnabled(true);
    StepFrames(1);
    // Angle pi/2 + 2 pi (t / 4) for all the time since the start, the pause included.
    const float angle = Pi / 2 + static_cast<float>(Now() - start) * Pi / 2;
    const Vec3 expected(std::cos(angle), 0.0f, std::sin(angle) - 1.0f);
    EXPECT_NEAR(glm::distance(At(mover), expected), 0.0f, 1e-4f);
}

struct AnimatorCase {
    const char* name;
    const char* trigger;
    const char* speed;
    bool fires;
    // The speed needs a trigger name as well as its own: with a blank trigger nothing is fed, even
    // though the speed is named. A name of nothing but white space counts as none.
    bool feedsSpeed;
};

class MovingObjectAnimatorTest : public MovingObjectTest {
protected:
    MovingObject& AnimatedMover(const AnimatorCase& c, MovementType type) {
        return Mover([&](MovingObject& m) {
            // The animator is added while the mover is being configured, so the reference is set
            // before the mover wakes.
            m.animator = Ref<Animator>(m.Object().AddComponent<Animator>());
            m.animationMovementTrigger = c.trigger;
            m.animationMovementSpeedVariable = c.speed;
            m.animationMovementSpeedMultiplier = 3.0f;
            m.movementType = type;
            // This gives the circular mover a radius of 2; the linear one does not use it.
            m.circleCenterOffset = Vec3(0.0f, 0.0f, -2.0f);
        });
    }
};

const AnimatorCase animatorCases[] = {
    {"both", "Move", "Speed", true, true},
    {"no speed name", "Move", " ", true, false},
    {"blank trigger", " \t", "Speed", false, false},
    {"no trigger", "", "Speed", false, false},
};

TEST_F(MovingObjectAnimatorTest, TheLinearMoverFiresItsTriggerAndFeedsItsSpeedEveryFrame) {
    for (const AnimatorCase& c : animatorCases) {
        SCOPED_TRACE(c.name);
        engine.UnloadScene();
        MovingObject& mover = AnimatedMover(c, MovementType::Linear);
        StepTo(Now() + 0.5);
        const Animator& animator = *mover.animator;
        EXPECT_EQ(animator.GetTrigger("Move"), c.fires);
        // Mid-leg the in-out quadratic runs at twice the average speed of 1 unit per second.
        EXPECT_NEAR(animator.GetFloat("Speed"), c.feedsSpeed ? 2.0f * 3.0f : 0.0f, 0.5f);
    }
}

TEST_F(MovingObjectAnimatorTest, TheCircularMoverSetsItsConstantSpeedOnce) {
    for (const AnimatorCase& c : animatorCases) {
        SCOPED_TRACE(c.name);
        engine.UnloadScene();
        MovingObject& mover = AnimatedMover(c, MovementType::Circular);
        StepFrames(1);
        Animator& animator = *mover.animator;
        EXPECT_EQ(animator.GetTrigger("Move"), c.fires);
        // Radius 2 once round in 1 s, times 3.
        const float speed = c.feedsSpeed ? 3.0f * 2.0f * 2.0f * Pi : 0.0f;
        EXPECT_NEAR(animator.GetFloat("Speed"), speed, 1e-4f);
        // A value the mover would not write itself is put in, because feeding the same constant
        // again could not be told from leaving it alone.
        animator.SetFloat("Speed", -1.0f);
        StepFrames(5);
        EXPECT_EQ(animator.GetFloat("Speed"), -1.0f) << "not fed every frame";
    }
}

TEST_F(MovingObjectAnimatorTest, WithTheTimeScaleAtZeroTheSpeedKeepsItsLastValue) {
    MovingObject& mover = AnimatedMover(animatorCases[0], MovementType::Linear);
    StepTo(0.5);
    const Animator& animator = *mover.animator;
    const float running = animator.GetFloat("Speed");
    ASSERT_GT(running, 5.0f);
    engine.GetTime().SetTimeScale(0.0f);
    // Scaled time stands still here, so StepTo would not return and frames are counted instead.
    // Distance over frame time would be 0 / 0 in these frames, so the speed has to be left as it
    // was.
    StepFrames(10);
    EXPECT_EQ(animator.GetFloat("Speed"), running);
    engine.GetTime().SetTimeScale(1.0f);
    // The ten halted frames took no scaled time, so the leg still ends at 1.0 s.
    StepTo(1.0);
    EXPECT_LT(animator.GetFloat("Speed"), 1.0f) << "slows to a halt at the far end";
}

TEST_F(MovingObjectTest, ContentSetsEveryFieldByItsName) {
    ContentLibrary& content = engine.System<ContentLibrary>();
    // Both sets of components have to be registered before parsing, because the template names a
    // type from each.
    RegisterObjectsComponents(content.Components());
    RegisterAnimComponents(content.Components());
    auto parsed = content.ParseTemplate("sweeper.json", R"({"name": "Sweeper", "components": [
        {"type": "Animator"},
        {"type": "MovingObject", "movementType": "Circular", "movementDuration": 2.5,
         "faceMovementDirection": true, "movement": [0, 2, 0], "waitDuration": 0.75,
         "ease": "OutBounce", "circleCenterOffset": [1, 0, 1], "rotateToLeft": false,
         "animator": ".", "animationMovementTrigger": "Go",
         "animationMovementSpeedVariable": "Speed", "animationMovementSpeedMultiplier": 0.5}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    SceneObject* root = parsed.Value()->Instantiate().Value();
    const MovingObject& mover = *root->FindComponent<MovingObject>();
    EXPECT_EQ(mover.movementType, MovementType::Circular);
    EXPECT_EQ(mover.movementDuration, 2.5f);
    EXPECT_TRUE(mover.faceMovementDirection);
    EXPECT_EQ(mover.movement, Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(mover.waitDuration, 0.75f);
    EXPECT_EQ(mover.ease, Easing::OutBounce);
    EXPECT_EQ(mover.circleCenterOffset, Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(mover.rotateToLeft);
    // The path "." in the template stands for the object itself, so the reference leads to the
    // animator beside the mover.
    EXPECT_EQ(mover.animator.Get(), root->FindComponent<Animator>());
    EXPECT_EQ(mover.animationMovementTrigger, "Go");
    EXPECT_EQ(mover.animationMovementSpeedVariable, "Speed");
    EXPECT_EQ(mover.animationMovementSpeedMultiplier, 0.5f);
}

TEST_F(MovingObjectTest, AnUnknownEaseOrMovementTypeIsAContentErrorNamingTheField) {
    ContentLibrary& content = engine.System<ContentLibrary>();
    RegisterObjectsComponents(content.Components());
    const std::string fields[] = {R"("ease": "Wobbly")", R"("movementType": "Zigzag")"};
    for (const std::string& field : fields) {
        auto parsed = content.ParseTemplate(
            "mover.json",
            R"({"name": "Block", "components": [{"type": "MovingObject", )" + field + "}]}");
        ASSERT_FALSE(parsed.Ok()) << field;
        const std::string errors = Describe(parsed.Errors());
        EXPECT_NE(errors.find("mover.json"), std::string::npos) << errors;
        // The field name is cut out from between its first two quotes: in "ease": "Wobbly" the
        // second quote is at index 5, so 4 characters from index 1 give ease.
        EXPECT_NE(errors.find(field.substr(1, field.find('"', 1) - 1)), std::string::npos)
            << errors;
    }
}

}  // namespace
}  // namespace tf::testing
