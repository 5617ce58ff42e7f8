/*
 * Checks how an ActionsSequence runs the delayed actions in its arrays and reports the outcome
 * through a Task. A test builds a level from content text, calls Invoke(), steps the engine and
 * then looks at the task, the scene or a journal. Recording actions and Probe listeners write to
 * that journal, which is static and stamped with the game clock, so SetUp has to set the clock and
 * clear the entries before each test. The second half covers what the kinds of action do to their
 * targets, with a table of cases for the state actions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "helpers/ActionsSequence.h"
#include "helpers/HelpersComponents.h"
#include "helpers/SingletonHelper.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/async/TaskState.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateWriter.h"
#include "platform/core/Scene.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/Physics2DComponents.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics3d/Physics3DComponents.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// One journal entry: who ran, and the scaled game time at which it ran.
struct Ran {
    std::string tag;
    double time = 0.0;
};

// Every run of a recording action and every listener call, in order.
std::vector<Ran>& Journal() {
    // Outlives the single test, so entries of an earlier test would show up in the next one if
    // SetUp didn't clear them.
    static std::vector<Ran> journal;
    return journal;
}
// Points into the fixture's engine and is set anew by SetUp; Note dereferences it unchecked, so
// nothing may be noted before that.
const Time* gameClock = nullptr;

void Note(const std::string& tag) {
    Journal().push_back({tag, gameClock->ScaledTime()});
}

std::vector<std::string> Tags() {
    std::vector<std::string> tags;
    for (const Ran& ran : Journal()) {
        tags.push_back(ran.tag);
    }
    return tags;
}

// A game's own kind of action: notes when it runs.
struct Recording final : Action {
    std::string tag;
    static const FieldTable& Fields() {
        // Extending the table of Action lets content set the inherited "delay" next to "tag".
        static const FieldTable table =
            FieldTable::Extend<Recording, Action>(Field("tag", &Recording::tag));
        return table;
    }
    void Invoke() override { Note(tag); }
};

struct Failing final : Action {
    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Extend<Failing, Action>();
        return table;
    }
    void Invoke() override { throw std::runtime_error("the door is stuck"); }
};

// A listener for wired events; notes its enabling too.
class Probe final : public Behaviour {
public:
    std::string tag;
    static const FieldTable& Fields() {
        // Listing Hit as a method is what lets a wired event in content name it with "method":
        // "Hit".
        static const FieldTable table =
            FieldTable::Of<Probe>(Field("tag", &Probe::tag), Method("Hit", &Probe::Hit));
        return table;
    }
    void Hit() { Note(tag); }
    // An active Probe notes this while the level is being built, so tests that compare the whole
    // journal clear it after Build. One on an inactive object notes it only when an action
    // activates the object.
    void OnEnable() override { Note(tag + " on"); }
};

class ActionsSequenceTest : public SceneTest {
protected:
    void SetUp() override {
        // The hook must be installed before startup runs, since startup is what calls it. Delayed
        // actions need the host object this provides: without one, a wait cancels the invocation.
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
        gameClock = &engine.GetTime();
        Journal().clear();
        ContentLibrary& content = engine.System<ContentLibrary>();
        RegisterHelpersComponents(content.Components(), content.Records());
        RegisterRenderComponents(content.Components());
        RegisterAnimComponents(content.Components());
        RegisterPhysics2DComponents(content.Components());
        RegisterPhysics3DComponents(content.Components());
        content.Components().Register<Probe>("Probe");
        // Registered under their base Action, so that an entry of "customActions" can pick one of
        // these kinds by its "type".
        content.Records().Register<Recording, Action>("Recording");
        content.Records().Register<Failing, Action>("Failing");
    }

    // A root "Level" whose sequence is given by its fields, over the given children.
    SceneObject& Build(const std::string& sequence, const std::string& children = "[]") {
        // The sequence text follows the type and a comma, so it must hold at least one field. The
        // children are a whole JSON array, and targets such as "Lamp" name objects in it.
        const std::string text =
            R"({"name": "Level", "components": [{"type": "ActionsSequence", )" + sequence +
            "}], \"children\": " + children + "}";
        auto parsed = engine.System<ContentLibrary>().ParseTemplate("sequence.json", text);
        EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
        auto built = parsed.Value()->Instantiate();
        EXPECT_TRUE(built.Ok()) << Describe(built.Errors());
        return *built.Value();
    }

    static ActionsSequence& SequenceOf(SceneObject& level) {
        return *level.FindComponent<ActionsSequence>();
    }

    void StepUntilDone(const Task& task, double limit = 10.0) {
        // The limit is measured in unscaled time, so the loop ends even if game time stands still.
        // Reaching it raises no failure here; the caller's own checks must notice that the task
        // isn't done.
        const double end = engine.GetTime().UnscaledTime() + limit;
        while (!task.IsCompleted() && engine.GetTime().UnscaledTime() < end) {
            engine.Step(Frame);
        }
    }

    // Rethrowing is the way to read a message out of an exception_ptr. The task must be faulted,
    // as rethrowing a null pointer is undefined.
    static std::string ErrorOf(const Task& task) {
        try {
            std::rethrow_exception(task.Error());
        } catch (const std::exception& error) {
            return error.what();
        }
    }
};

TEST_F(ActionsSequenceTest, WithNoActionsTheTaskIsCompleteAtOnce) {
    // A null array counts as an empty one, and with nothing to wait for the task is complete
    // before any frame is stepped.
    SceneObject& level = Build(R"("stateActions": null)");
    EXPECT_TRUE(SequenceOf(level).Invoke().IsCompletedSuccessfully());
}

TEST_F(ActionsSequenceTest, DelaysCountFromTheStartNotFromThePreviousAction) {
    SceneObject& level = Build(R"("customActions": [
        {"type": "Recording", "delay": 2, "tag": "late"},
        {"type": "Recording", "delay": 0, "tag": "now"}, null,
        {"type": "Recording", "delay": 0.5, "tag": "soon"}])");
    // Moves the clock off zero first, so that delays counted from the start of the game instead of
    // from Invoke() would fail the time checks.
    StepFrames(7);
    const double start = engine.GetTime().ScaledTime();

    Task task = SequenceOf(level).Invoke();
    // An action with no delay runs inside Invoke(), before it returns. The null entry in the array
    // is passed over.
    ASSERT_EQ(Tags(), (std::vector<std::string>{"now"}));
    EXPECT_EQ(Journal()[0].time, start);
    EXPECT_FALSE(task.IsCompleted());

    StepUntilDone(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(Tags(), (std::vector<std::string>{"now", "soon", "late"}));
    // Each on the first frame at or after its due time.
    EXPECT_GE(Journal()[1].time, start + 0.5 - 1e-6);
    EXPECT_LT(Journal()[1].time, start + 0.5 + Frame);
    EXPECT_GE(Journal()[2].time, start + 2.0 - 1e-6);
    EXPECT_LT(Journal()[2].time, start + 2.0 + Frame);
}

TEST_F(ActionsSequenceTest, ActionsOfAllArraysRunInTheOrderOfTheirDelays) {
    SceneObject& level = Build(R"(
        "stateActions": [{"delay": 2, "target": "Lamp", "action": "Activate"}],
        "events": [{"delay": 0, "events": [{"target": "Bell", "method": "Hit"}]}],
        "customActions": [{"type": "Recording", "delay": 1, "tag": "custom"}])",
                               R"([{"name": "Lamp", "active": false,
                                    "components": [{"type": "Probe", "tag": "lamp"}]},
                                   {"name": "Bell", "components": [{"type": "Probe", "tag": "bell"}]}])");
    // Bell is active from the start, so its Probe has already noted "bell on" during Build.
    Journal().clear();

    StepUntilDone(SequenceOf(level).Invoke());

    // The delays 0, 1 and 2 come from three different arrays, so the arrays must be merged by
    // delay and not run one after another. "lamp on" is the Probe waking when its object is
    // activated.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"bell", "custom", "lamp on"}));
}

TEST_F(ActionsSequenceTest, TwoInvocationsEachRunInFullFromTheirOwnStart) {
    SceneObject& level =
        Build(R"("customActions": [{"type": "Recording", "delay": 0.5, "tag": "x"}])");
    const double start = engine.GetTime().ScaledTime();
    Task first = SequenceOf(level).Invoke();
    StepSeconds(0.25);
    Task second = SequenceOf(level).Invoke();

    // The second invocation started 0.25 later with the same delay, so once it is done the first
    // must be done too.
    StepUntilDone(second);

    EXPECT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_EQ(Journal().size(), 2u);
    // Due times are 0.5 after each start: 0.5 for the first run and 0.25 + 0.5 = 0.75 for the
    // second.
    EXPECT_NEAR(Journal()[0].time, start + 0.5, Frame);
    EXPECT_NEAR(Journal()[1].time, start + 0.75, Frame);
}

TEST_F(ActionsSequenceTest, AnAddedActionJoinsFromTheNextInvocation) {
    SceneObject& level =
        Build(R"("customActions": [{"type": "Recording", "delay": 1, "tag": "own"}])");
    ActionsSequence& sequence = SequenceOf(level);
    Task running = sequence.Invoke();
    auto added = std::make_unique<Recording>();
    added->tag = "added";
    added->delay = 0.5f;
    // Added while the first invocation is waiting, with a delay that would come due before "own".
    // The first run must still not pick it up.
    sequence.AddAction(std::move(added));

    StepUntilDone(running);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"own"}));

    StepUntilDone(sequence.Invoke());
    // The leading "own" is left from the first run. The second run adds "added" at 0.5 and "own"
    // at 1.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"own", "added", "own"}));
}

TEST_F(ActionsSequenceTest, ARunningInvocationKeepsItsActionsWhenTheArraysChange) {
    SceneObject& level = Build(R"(
        "stateActions": [{"delay": 1.5, "target": "Lamp", "action": "Activate"}],
        "customActions": [{"type": "Recording", "delay": 1, "tag": "custom"}])",
                               R"([{"name": "Lamp", "active": false,
                                    "components": [{"type": "Probe", "tag": "lamp"}]}])");
    ActionsSequence& sequence = SequenceOf(level);
    // Keeps a share of the action, because clearing the array below drops the array's own.
    const std::shared_ptr<Action> custom = sequence.customActions[0];
    Task task = sequence.Invoke();

    // While the invocation waits: the arrays are replaced, emptied and regrown.
    sequence.stateActions = {std::make_shared<StateAction>()};
    // Clearing, shrinking and then adding 64 actions makes the array give up its storage and grow
    // new. An invocation holding references into the array, not shares of the actions, would read
    // freed memory.
    sequence.customActions.clear();
    sequence.customActions.shrink_to_fit();
    for (int i = 0; i < 64; ++i) {
        auto added = std::make_shared<Recording>();
        added->tag = "added";
        sequence.AddAction(std::move(added));
    }
    // The action objects are shared with the invocation, not copied into it.
    static_cast<Recording&>(*custom).tag = "custom, changed";

    StepUntilDone(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The lamp is still activated although the array that held its action was replaced. The change
    // to the tag shows because the invocation shares the action objects.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"custom, changed", "lamp on"}));
}

TEST_F(ActionsSequenceTest, EveryKindOfActionIsWrittenAndReadBackUnchanged) {
    SceneObject& level = Build(R"(
        "stateActions": [{"delay": 1.5, "target": "Lamp", "action": "Destroy"}],
        "materialChanges": [{"renderer": "Lamp", "materials": [{"name": "Glow"}]}],
        "animations": [{"delay": 2, "animator": "Lamp", "trigger": "Win"}],
        "events": [{"events": [{"target": "Lamp", "method": "Hit"}]}],
        "customActions": [{"type": "Recording", "delay": 1, "tag": "custom"}, null])",
                               R"([{"name": "Lamp", "components": [{"type": "Probe"},
                                    {"type": "TrailRenderer"}, {"type": "Animator"}]}])");
    ContentLibrary& content = engine.System<ContentLibrary>();
    auto written = TemplateWriter::WriteText(level, content.Components(), content.Records());
    ASSERT_TRUE(written.Ok()) << Describe(written.Errors());
    // The tag belongs to Recording and not to Action, so finding it shows that custom actions are
    // written with the fields of their own kind.
    EXPECT_NE(written.Value().find("\"tag\": \"custom\""), std::string::npos) << written.Value();

    auto parsed = content.ParseTemplate("again.json", written.Value());
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    auto again = parsed.Value()->Instantiate();
    ASSERT_TRUE(again.Ok()) << Describe(again.Errors());
    auto rewritten =
        TemplateWriter::WriteText(*again.Value(), content.Components(), content.Records());
    // Compares two generations of text, not objects: the level is written, read back and written
    // again. A field lost or altered on the way would make the texts differ, including the null
    // entry and the delays left out above.
    EXPECT_EQ(rewritten.Value(), written.Value());
}

TEST_F(ActionsSequenceTest, DestroyingItsOwnObjectEndsTheInvocationAtItsNextWait) {
    SceneObject& level = Build(R"(
        "stateActions": [{"delay": 1, "target": ".", "action": "Destroy"}],
        "customActions": [{"type": "Recording", "delay": 3, "tag": "never"}])");
    // A Ref can still be asked after its object is destroyed, which a plain reference could not.
    const Ref<SceneObject> kept(level);

    Task task = SequenceOf(level).Invoke();
    StepSeconds(1.5);
    EXPECT_FALSE(kept.Present());
    // At 1.5 seconds the object is gone, but the invocation is still in its wait for the action
    // due at 3, so the task stays open.
    EXPECT_FALSE(task.IsCompleted());

    StepSeconds(2.0);
    // By 3.5 seconds that wait is over. The invocation then ends quietly: the task succeeds, the
    // remaining action doesn't run and nothing is logged.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ActionsSequenceTest, AFailingActionEndsTheInvocationAndFaultsTheTask) {
    struct Case {
        float failAt;
        bool failedOnReturn;
    };
    // With delay 0 the exception is thrown within Invoke(), which must still return a task,
    // already faulted, instead of letting it through to the caller. With 0.5 the fault appears
    // only once frames are stepped.
    for (const Case& c : {Case{0.0f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.failAt);
        Journal().clear();
        SceneObject& level =
            Build(R"("customActions": [{"type": "Failing", "delay": )" + std::to_string(c.failAt) +
                  R"(}, {"type": "Recording", "delay": 1, "tag": "after"}])");

        Task task = SequenceOf(level).Invoke();
        EXPECT_EQ(task.IsFaulted(), c.failedOnReturn);
        StepSeconds(2.0);

        EXPECT_TRUE(task.IsFaulted());
        EXPECT_EQ(ErrorOf(task), "the door is stuck");
        // The second action was due at 1 second and two have passed, so it was dropped and not
        // merely late.
        EXPECT_TRUE(Journal().empty());
    }
}

TEST_F(ActionsSequenceTest, WithoutATaskHostTheWaitFailsTheInvocation) {
    SceneObject& level =
        Build(R"("customActions": [{"type": "Recording", "delay": 1, "tag": "x"}])");
    // Destroyed immediately and not at the end of a frame, so the host is already gone when the
    // invocation first has to wait.
    GetScene().DestroyImmediate(*SingletonHelper::HostObject(engine));

    Task task = SequenceOf(level).Invoke();

    // Cancelled by the time Invoke() returns, not left waiting forever.
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_TRUE(Journal().empty());
}

// One state action on the child "Thing", then the check of what is left of it (null once gone).
struct StateCase {
    const char* name;
    // Raw JSON pasted into the action, so a plain path carries its own quotes, and null or a path
    // with a component can stand there too.
    const char* target;
    const char* action;
    // Everything off before the action: object, behaviour, renderer, body.
    bool startsOff;
    std::function<bool(SceneObject* thing)> holds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of the struct's bytes.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class StateActionTest : public ActionsSequenceTest,
                        public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateActionTest, ChangesTheFirstMatchingKindOfTarget) {
    const StateCase& c = GetParam();
    SceneObject& level =
        Build(std::string(R"("stateActions": [{"target": )") + c.target + R"(, "action": ")" +
                  c.action + "\"}]",
              std::string(R"([{"name": "Thing", "active": )") + (c.startsOff ? "false" : "true") +
                  R"(, "components": [{"type": "Probe"}, {"type": "RigidBody2D"},
                 {"type": "TrailRenderer"}, {"type": "Camera"}, {"type": "RigidBody3D"}]}])");

    // The object itself already starts inactive through the content; its parts are switched off
    // here. For the 3D body, being kinematic counts as off.
    if (c.startsOff) {
        SceneObject& thing = *level.FindChild("Thing");
        thing.FindComponent<Probe>()->SetEnabled(false);
        thing.FindComponent<TrailRenderer>()->SetEnabled(false);
        thing.FindComponent<RigidBody2D>()->SetSimulated(false);
        thing.FindComponent<RigidBody3D>()->SetKinematic(true);
    }
    Task task = SequenceOf(level).Invoke();
    // Without a delay the action has already run in Invoke(), but a destroyed object or component
    // goes only at the end of a frame, so one is stepped before looking.
    StepFrames(1);

    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(c.holds(level.FindChild("Thing")));
    EXPECT_TRUE(log.Entries().empty());
}

// The component must be there; cases that expect it to be gone use FindComponent and compare with
// null.
template <class T>
T& Get(SceneObject* thing) {
    return *thing->FindComponent<T>();
}

// An action acts on exactly what it targets: an object, behaviour, renderer or body is switched by
// itself and the object's own active flag stays as it was. A component such as Camera, with no
// switch the action knows, passes the change on to its object.
const StateCase StateCases[] = {
    {"ObjectDeactivated", R"("Thing")", "Deactivate", false,
     [](SceneObject* thing) { return !thing->ActiveSelf(); }},
    {"ObjectActivated", R"("Thing")", "Activate", true,
     [](SceneObject* thing) { return thing->ActiveSelf(); }},
    {"BehaviourDisabled", R"({"path": "Thing", "component": "Probe"})", "Deactivate", false,
     [](SceneObject* thing) { return !Get<Probe>(thing).Enabled() && thing->ActiveSelf(); }},
    {"BehaviourEnabled", R"({"path": "Thing", "component": "Probe"})", "Activate", true,
     [](SceneObject* thing) { return Get<Probe>(thing).Enabled() && !thing->ActiveSelf(); }},
    {"RendererEnabled", R"({"path": "Thing", "component": "TrailRenderer"})", "Activate", true,
     [](SceneObject* thing) { return Get<TrailRenderer>(thing).Enabled(); }},
    {"BodyResumed", R"({"path": "Thing", "component": "RigidBody2D"})", "Activate", true,
     [](SceneObject* thing) { return Get<RigidBody2D>(thing).Simulated(); }},
    {"RendererDisabled", R"({"path": "Thing", "component": "TrailRenderer"})", "Deactivate", false,
     [](SceneObject* thing) { return !Get<TrailRenderer>(thing).Enabled(); }},
    {"BodyStopped", R"({"path": "Thing", "component": "RigidBody2D"})", "Deactivate", false,
     [](SceneObject* thing) {
         return !Get<RigidBody2D>(thing).Simulated() && thing->ActiveSelf();
     }},
    {"Body3DMadeKinematic", R"({"path": "Thing", "component": "RigidBody3D"})", "Deactivate", false,
     [](SceneObject* thing) {
         // The 2D body on the same object must keep simulating, so the action may not touch a body
         // it wasn't pointed at.
         return Get<RigidBody3D>(thing).IsKinematic() && thing->ActiveSelf() &&
                Get<RigidBody2D>(thing).Simulated();
     }},
    {"Body3DMadeDynamic", R"({"path": "Thing", "component": "RigidBody3D"})", "Activate", true,
     [](SceneObject* thing) {
         return !Get<RigidBody3D>(thing).IsKinematic() && !thing->ActiveSelf();
     }},
    {"PlainComponentDeactivatesItsObject", R"({"path": "Thing", "component": "Camera"})",
     "Deactivate", false, [](SceneObject* thing) { return !thing->ActiveSelf(); }},
    {"PlainComponentActivatesItsObject", R"({"path": "Thing", "component": "Camera"})", "Activate",
     false, [](SceneObject* thing) { return thing->ActiveSelf(); }},
    {"ObjectDestroyed", R"("Thing")", "Destroy", false,
     [](SceneObject* thing) { return thing == nullptr; }},
    {"ComponentDestroyed", R"({"path": "Thing", "component": "Probe"})", "Destroy", false,
     [](SceneObject* thing) {
         return thing != nullptr && thing->FindComponent<Probe>() == nullptr;
     }},
    {"NoTargetDoesNothing", "null", "Destroy", false,
     [](SceneObject* thing) { return thing != nullptr && thing->ActiveSelf(); }}};

// GoogleTest builds test names from these, so each name must be unique and made of letters, digits
// or underscores.
std::string CaseName(const ::testing::TestParamInfo<StateCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StateActionTest, ::testing::ValuesIn(StateCases), CaseName);

TEST_F(ActionsSequenceTest, DeactivatingATransformDeactivatesItsObject) {
    SceneObject& level =
        Build("\"stateActions\": [{\"action\": \"Deactivate\"}]", R"([{"name": "Thing"}])");
    SceneObject& thing = *level.FindChild("Thing");
    // The target is set from code here, to the object's transform, which is a component without an
    // on or off state of its own.
    SequenceOf(level).stateActions[0]->target = Ref<EngineObject>(&thing.GetTransform());

    EXPECT_TRUE(SequenceOf(level).Invoke().IsCompletedSuccessfully());

    EXPECT_FALSE(thing.ActiveSelf());
}

TEST_F(ActionsSequenceTest, AFalling3DBodyDeactivatedHangsStillAndActivatedFallsAgain) {
    SceneObject& level = Build(
        R"("stateActions": [
            {"delay": 0.3, "target": {"path": "Thing", "component": "RigidBody3D"},
             "action": "Deactivate"},
            {"delay": 1.5, "target": {"path": "Thing", "component": "RigidBody3D"},
             "action": "Activate"}])",
        R"([{"name": "Thing", "position": [0, 20, 0], "components": [
            {"type": "RigidBody3D"}, {"type": "SphereCollider3D"}]}])");
    SceneObject& thing = *level.FindChild("Thing");
    SequenceOf(level).Invoke();
    StepSeconds(0.45);
    const float held = thing.GetTransform().Position().y;
    // The body fell freely for about 0.3 seconds. With gravity near 9.8 that is about 0.44 units,
    // leaving it around 19.56.
    ASSERT_LT(held, 19.8f);
    // 50 steps of 0.02 cover one second, from 0.45 to 1.45, just short of the activation at 1.5.
    // The height must match exactly, so not even a slow drift passes.
    for (int step = 0; step < 50; ++step) {
        engine.Step(0.02);
        ASSERT_EQ(thing.GetTransform().Position().y, held) << "step " << step;
    }
    StepSeconds(0.5);
    EXPECT_LT(thing.GetTransform().Position().y, held - 0.5f);
}

TEST_F(ActionsSequenceTest, AStoppedBodyStaysWhereItIsAndAnActivatedOneFalls) {
    SceneObject& level = Build(
        R"("stateActions": [
            {"target": {"path": "Thing", "component": "RigidBody2D"}, "action": "Deactivate"},
            {"delay": 1, "target": {"path": "Thing", "component": "RigidBody2D"},
             "action": "Activate"}])",
        R"([{"name": "Thing", "components": [{"type": "RigidBody2D"}]}])");
    SceneObject& thing = *level.FindChild("Thing");

    SequenceOf(level).Invoke();
    StepSeconds(0.9);
    // The first action has no delay and runs before any physics step, so the body has never moved
    // and its height is exactly 0.
    EXPECT_EQ(thing.GetTransform().Position().y, 0.0f);
    StepSeconds(0.6);
    // At 1.5 seconds it has had about half a second to fall since its activation at 1.
    EXPECT_LT(thing.GetTransform().Position().y, -0.1f);
}

TEST_F(ActionsSequenceTest, AMaterialsChangeSharesTheMaterialsThemselves) {
    SceneObject& level = Build(
        R"("materialChanges": [
            {"renderer": "Thing", "materials": [{"name": "Lit"}, {"name": "Glow"}]},
            {"renderer": null, "materials": [{"name": "Lost"}]}])",
        R"([{"name": "Thing", "components": [{"type": "TrailRenderer",
              "sharedMaterials": [{"name": "Plain"}]}]}])");
    const auto& wanted = SequenceOf(level).materialChanges[0]->materials;
    TrailRenderer& trail = *level.FindChild("Thing")->FindComponent<TrailRenderer>();

    // The second change has no renderer; it must be skipped without faulting the task.
    EXPECT_TRUE(SequenceOf(level).Invoke().IsCompletedSuccessfully());

    ASSERT_EQ(trail.sharedMaterials.size(), 2u);
    // Compares addresses, not contents: the trail must hold the action's own material objects, and
    // both of them in place of the single one it had.
    EXPECT_EQ(trail.sharedMaterials[0].get(), wanted[0].get());
    EXPECT_EQ(trail.sharedMaterials[1].get(), wanted[1].get());
    EXPECT_EQ(trail.sharedMaterials[1]->name, "Glow");
}

TEST_F(ActionsSequenceTest, AnAnimationActionSetsItsTriggerAndABlankNameSetsNothing) {
    SceneObject& level = Build(
        R"("animations": [{"animator": "Hero", "trigger": "Win"},
                          {"animator": "Hero", "trigger": ""},
                          {"animator": null, "trigger": "Lose"}])",
        R"([{"name": "Hero", "components": [{"type": "Animator"}]}])");
    Animator& animator = *level.FindChild("Hero")->FindComponent<Animator>();

    EXPECT_TRUE(SequenceOf(level).Invoke().IsCompletedSuccessfully());

    // Only the entry with both an animator and a name has an effect. The blank name and the
    // missing animator are passed over, and the task still succeeds.
    EXPECT_TRUE(animator.GetTrigger("Win"));
    EXPECT_FALSE(animator.GetTrigger(""));
    EXPECT_FALSE(animator.GetTrigger("Lose"));
}

TEST_F(ActionsSequenceTest, AnEventActionCallsItsWiredListenersInContentOrder) {
    SceneObject& level = Build(
        R"("events": [{"events": [{"target": "B", "method": "Hit"}, {"target": "A", "method": "Hit"}]},
                      {"delay": 0.5, "events": null}])",
        R"([{"name": "A", "components": [{"type": "Probe", "tag": "a"}]},
            {"name": "B", "components": [{"type": "Probe", "tag": "b"}]}])");
    // Drops the notes both Probes made on being enabled during Build.
    Journal().clear();

    Task task = SequenceOf(level).Invoke();
    StepUntilDone(task);

    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // B is listed before A in the event although A comes first among the children, so the order is
    // that of the listeners. The second action, with null events, adds nothing at 0.5.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace tf::testing
