/*
 * Builds small levels as JSON text, steps the game through them and checks which contact between
 * character, goal, enemy and liquid ends the game, with which outcome and after what wait. Body
 * and Sequence write fragments that LoadLevel splices into a level beside two hit counters; the
 * tests then read the running level, the screens and the store. A test that loads several levels
 * unloads the scene and forgets the templates before loading again. Positions are chosen so that
 * shapes touch from the start or after a short fall, which keeps the step counts small.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/Enemy.h"
#include "flow/LoseScreen.h"
#include "flow/MainCharacter.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/flow/FlowScene.h"

namespace tf::testing {
namespace {

// Records the other party of every collision its object takes part in, in delivery order.
class ContactJournal final : public Behaviour {
public:
    // A contact whose other object is gone is still recorded, as an empty name, so the number of
    // parties stays the number of contacts.
    void OnCollisionEnter2D(const Collision2D& collision) override {
        parties.push_back(collision.otherObject.Present() ? collision.otherObject->Name() : "");
    }
    std::vector<std::string> parties;
};

// An object carrying a sequence whose one event action hits `counter` after `delay` seconds.
std::string Sequence(const std::string& name, float delay, const std::string& counter) {
    // The delay sits on the outer event and the call on the inner one. The target is a path looked
    // up in the level, so a counter of that name has to be there.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ActionsSequence",
      "events": [{"delay": )" +
           std::to_string(delay) + R"(, "events": [{"target": ")" + counter +
           R"(", "method": "Hit"}]}]}]})";
}

// A dynamic circle that carries `components` (JSON members of the components array).
std::string Body(const std::string& name, Vec2 at, const std::string& components,
                 float gravityScale = 1.0f, const std::string& children = "") {
    // `components` is pasted straight after the collider and must therefore start with a comma,
    // while `children` gets its own brackets and must not. For example, Vec2(-0.4f, 0.0f) becomes
    // "position": [-0.400000, 0.000000, 0].
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) +
           R"(, 0], "components": [{"type": "RigidBody2D", "gravityScale": )" +
           std::to_string(gravityScale) + R"(}, {"type": "CircleCollider2D", "radius": 0.25})" +
           components + "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

class OutcomeActorsTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        // The levels name this type in their JSON, so it has to be registered before a test loads
        // one.
        Library().Components().Register<ContactJournal>("ContactJournal");
    }
    void LoadLevel(const std::string& children) {
        // The counters follow after a comma, so `children` must hold at least one object. They are
        // siblings of the actors, which lets a sequence reach them by plain name.
        Load(GameScene(WriteLevels(1, R"("children": [)" + children + R"(,
          {"name": "GoalHits", "components": [{"type": "HitCounter"}]},
          {"name": "CharacterHits", "components": [{"type": "HitCounter"}]}])")));
    }
    // Looks the object up anew on each call, because a reload replaces the whole level. The path
    // must exist, since the result is dereferenced unchecked.
    SceneObject& Find(const char* path) { return *Manager().CurrentLevel()->FindChild(path); }
    int Hits(const char* counter) { return Find(counter).FindComponent<HitCounter>()->hits; }
    // Scaled seconds until the screen shows, counted in physics steps (at most ten seconds).
    double SecondsUntilShown(const char* screen) {
        // Scaled time is what the waits are measured in. A step is 0.02 s, so 500 of them make the
        // ten seconds, and a screen that is already up gives 0.
        const double start = engine.GetTime().ScaledTime();
        for (int i = 0; i < 500 && !Shown(screen); ++i) {
            Steps(1);
        }
        return engine.GetTime().ScaledTime() - start;
    }
    // Steps until the outcome is accepted (at most five seconds).
    void StepUntilEnded() {
        // 250 steps of 0.02 s make the five seconds. The loop stops on the very step that ends the
        // game, so a wait measured afterwards starts at the outcome.
        for (int i = 0; i < 250 && Manager().Running(); ++i) {
            Steps(1);
        }
        ASSERT_FALSE(Manager().Running());
    }
};

TEST_F(OutcomeActorsTest, TheCharacterWinsOnAGoalWithTheSequenceItHandsOn) {
    struct Case {
        bool goalSequence;
        bool characterSequence;
        double wait;
    };
    // The goal's sequence ends after 0.5 s, the character's after 1 s, none means 2 s.
    const Case cases[] = {
        {false, false, 2.0}, {true, false, 0.5}, {true, true, 1.0}, {false, true, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goalSequence) + std::to_string(c.characterSequence));
        // Clears what the previous case left: its scene, its level templates and its stored
        // progress. Without the last, the win below could not be expected to store level 1 in each
        // case.
        engine.UnloadScene();
        Library().ForgetTemplates();
        store->DeleteAll();
        // The optional field brings its own leading comma, because it is pasted right after the
        // component's type.
        const std::string goalFields = c.goalSequence ? R"(, "goalReached": "Goal/Cheer")" : "";
        const std::string characterFields =
            c.characterSequence ? R"(, "goalReached": "Character/Cheer")" : "";
        // The circle's lowest point starts at 0.6 - 0.25 = 0.35 and the goal's top is at 0.25, so
        // the character falls 0.1 before it touches.
        LoadLevel(Body("Character", Vec2(0.0f, 0.6f),
                       R"(, {"type": "MainCharacter")" + characterFields + "}", 1.0f,
                       Sequence("Cheer", 1.0f, "CharacterHits")) +
                  R"(, {"name": "Goal", "components": [{"type": "BoxCollider2D", "size": [2, 0.5]},
                      {"type": "Goal")" +
                  goalFields + R"(}], "children": [)" + Sequence("Cheer", 0.5f, "GoalHits") + "]}");
        StepUntilEnded();
        MainCharacter& character = *Find("Character").FindComponent<MainCharacter>();
        EXPECT_FALSE(character.Enabled());
        // With both sequences the wait is 1 s, not 0.5 s: the character's decides, although the
        // counters below show that the goal's ran too. The tolerance of 0.03 s leaves room for one
        // step of 0.02 s.
        EXPECT_NEAR(SecondsUntilShown("Win"), c.wait, 0.03);
        EXPECT_EQ(Hits("GoalHits"), c.goalSequence ? 1 : 0);
        EXPECT_EQ(Hits("CharacterHits"), c.characterSequence ? 1 : 0);
        EXPECT_EQ(Stored(), R"({"currentLevel":1})");
    }
}

TEST_F(OutcomeActorsTest, AWinAndALossInOneStepTakeTheFirstDelivered) {
    // The character floats between a goal and an enemy body, touching both from the start.
    LoadLevel(
        Body("Character", Vec2(0.0f, 0.0f),
             R"(, {"type": "ContactJournal"},
                      {"type": "MainCharacter", "deathByEnemyActions": "Character/Hurt"})",
             0.0f, Sequence("Hurt", 0.0f, "CharacterHits")) +
        R"(, {"name": "Goal", "position": [0.4, 0, 0],
                  "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3]},
                                 {"type": "Goal", "goalReached": "Goal/Cheer"}],
                  "children": [)" +
        Sequence("Cheer", 0.0f, "GoalHits") + "]}, " +
        Body("Walker", Vec2(-0.4f, 0.0f), R"(, {"type": "Enemy", "avatar": "Walker"})", 0.0f));
    // One step is enough. The character spans -0.25 to 0.25 in x, the goal begins at 0.4 - 0.15 =
    // 0.25 and the walker reaches to -0.4 + 0.25 = -0.15. With a gravity scale of 0 nothing falls
    // away first.
    Steps(1);
    const auto& parties = Find("Character").FindComponent<ContactJournal>()->parties;
    // Must hold before parties[0] is read below.
    ASSERT_EQ(parties.size(), 2u);
    EXPECT_FALSE(Manager().Running());
    // Both actors played their sequences; only the first outcome shows.
    EXPECT_EQ(Hits("GoalHits"), 1);
    EXPECT_EQ(Hits("CharacterHits"), 1);
    // The physics decides which contact is delivered first, so the test takes the order from the
    // journal and expects the outcome to agree with it.
    const bool winFirst = parties[0] == "Goal";
    StepSeconds(0.1);
    EXPECT_EQ(Shown("Win"), winFirst);
    EXPECT_EQ(Shown("Lose"), !winFirst);
    // A win moves the stored level from 0 to 1, a loss leaves it at 0.
    EXPECT_EQ(Stored(), winFirst ? R"({"currentLevel":1})" : R"({"currentLevel":0})");
}

TEST_F(OutcomeActorsTest, AnEnemyThatIsAlsoAGoalCountsAsAnEnemy) {
    // The Goal under "Both" sits on a child of the touched collider and must not give a win, while
    // the Enemy of "Pack" sits on the parent of its collider and must count. The top of "Body" is
    // at 0.24, just under the 0.25 of "Both".
    LoadLevel(Body("Character", Vec2(0.0f, 0.6f), R"(, {"type": "MainCharacter"})") + R"(,
      {"name": "Both", "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}],
       "children": [{"name": "Part", "components": [{"type": "Goal"}]}]},
      {"name": "Pack", "components": [{"type": "Enemy"}],
       "children": [{"name": "Body", "position": [0, -0.01, 0],
                     "components": [{"type": "BoxCollider2D", "size": [2, 0.5]},
                                    {"type": "Goal"}]}]})");
    StepUntilEnded();
    EXPECT_GT(SecondsUntilShown("Lose"), 1.9);
    // A win disables the character, as the first test checks, so a character still enabled tells
    // this end from a win.
    EXPECT_TRUE(Find("Character").FindComponent<MainCharacter>()->Enabled());
}

TEST_F(OutcomeActorsTest, LiquidLosesAGoalOnlyWhenItIsDestroyable) {
    for (const bool destroyable : {false, true}) {
        SCOPED_TRACE(destroyable);
        engine.UnloadScene();
        Library().ForgetTemplates();
        LoadLevel(Body("Drop", Vec2(0.0f, 1.0f), R"(, {"type": "Liquid"})") +
                  R"(, {"name": "Goal", "components": [
                      {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                      {"type": "Goal", "destroyableByLiquid": )" +
                  (destroyable ? "true" : "false") + R"(}]})");
        // 150 steps are 3 s: time for the drop to fall from 1.0 into the trigger, whose top is at
        // 0.5, and for the 2 s wait before the screen.
        Steps(150);
        EXPECT_EQ(Manager().Running(), !destroyable);
        EXPECT_EQ(Shown("Lose"), destroyable);
    }
}

TEST_F(OutcomeActorsTest, LiquidKillsTheCharacterAndAnEnemyWithoutEndingOnTheEnemy) {
    LoadLevel(Body("Drop", Vec2(3.0f, 1.0f), R"(, {"type": "Liquid"})") + "," +
              Body("Walker", Vec2(3.0f, 0.0f),
                   R"(, {"type": "Enemy", "avatar": "Walker", "maxSpeed": 0},
                        {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true})",
                   0.0f));
    // Gives the drop at most 2 s to fall from 0.75, its lowest point, to the trigger's top at 0.3,
    // and stops once the enemy is disabled.
    for (int i = 0; i < 100 && Find("Walker").FindComponent<Enemy>()->Enabled(); ++i) {
        Steps(1);
    }
    EXPECT_FALSE(Find("Walker").FindComponent<Enemy>()->Enabled());
    // Liquid ends the enemy, not the game.
    EXPECT_TRUE(Manager().Running());
}

// The lose screen says why: the actor that reported the accepted loss names it.
TEST_F(OutcomeActorsTest, EachKindOfLossNamesItsReasonOnTheLoseScreen) {
    // The "Sense" trigger has a radius of 0.3 against the body's 0.25, so it meets the falling
    // drop before the body does.
    const std::string character =
        Body("Character", Vec2(0.0f, 0.0f), R"(, {"type": "MainCharacter"})", 0.0f,
             R"({"name": "Sense", "components": [
        {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}]})");
    // The walker reaches to -0.45 + 0.25 = -0.2 and overlaps the character, which begins at -0.25.
    const std::string walkerBeside =
        Body("Walker", Vec2(-0.45f, 0.0f), R"(, {"type": "Enemy", "avatar": "Walker"})", 0.0f);
    const std::string dropAbove = Body("Drop", Vec2(0.0f, 0.8f), R"(, {"type": "Liquid"})");
    // Has a solid and a trigger box of the same size. Only destroyableByEnemy is set, yet the
    // liquid case below expects a loss as well, so it relies on the default of
    // destroyableByLiquid.
    const std::string goal = R"({"name": "Goal", "position": [4, 0, 0], "components": [
        {"type": "BoxCollider2D", "size": [0.5, 0.5]},
        {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true},
        {"type": "Goal", "destroyableByEnemy": true}]})";
    struct Case {
        std::string level;
        EndReason reason;
        const char* text;
    };
    const Case cases[] = {
        {character + "," + dropAbove, EndReason::LiquidReachedCharacter, "The liquid reached you"},
        {character + "," + walkerBeside, EndReason::WalkerCaughtCharacter, "A walker caught you"},
        {goal + "," + Body("Drop", Vec2(4.0f, 0.8f), R"(, {"type": "Liquid"})"),
         EndReason::LiquidReachedGoal, "Liquid destroyed the goal"},
        {goal + "," +
             Body("Walker", Vec2(3.55f, 0.0f), R"(, {"type": "Enemy", "avatar": "Walker"})", 0.0f),
         EndReason::WalkerReachedGoal, "A walker destroyed the goal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine.UnloadScene();
        Library().ForgetTemplates();
        LoadLevel(c.level);
        StepUntilEnded();
        // The manager knows the reason as soon as the loss is accepted, well before the screen
        // opens.
        EXPECT_EQ(Manager().LastEndReason(), c.reason);
        // The screen has to be open before its reason and text are read below.
        ASSERT_GT(SecondsUntilShown("Lose"), 1.5);
        const LoseScreen& screen = *Screens().loseScreen;
        EXPECT_EQ(screen.Reason(), c.reason);
        EXPECT_EQ(screen.ReasonText(), c.text);
    }
}

}  // namespace
}  // namespace tf::testing
