/*
 * Checks that particle bursts go off from the game events they are wired to: dust from digging,
 * confetti from reaching a goal. Play assembles a scene from text and keeps pointers to its dust,
 * input handler and camera. Tests then send pointer events straight to the handler or let physics
 * run, and read the outcome from each burst's play count and the pieces still flying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/InputHandler.h"
#include "objects/EffectBurst.h"
#include "objects/EffectPiece.h"
#include "tests/flow/FlowScene.h"
#include "tests/support/GroundJson.h"

namespace tf::testing {
namespace {

// A 10 x 4 slab of ground centred on the origin; above it the character falls onto a goal
// whose reached sequence plays its confetti through an event action.
const std::string Level = R"("children": [)" + GroundJson("-5, -2", "10, 4") + R"(,
  {"name": "Character", "position": [3, 4, 0], "components": [
    {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.25},
    {"type": "MainCharacter"}]},
  {"name": "Goal", "position": [3, 2.2, 0], "components": [
    {"type": "BoxCollider2D", "size": [1.5, 0.4]},
    {"type": "Goal", "goalReached": "Goal/Reached"}],
   "children": [
     {"name": "Reached", "components": [{"type": "ActionsSequence",
       "events": [{"delay": 0, "events": [{"target": "Goal/Confetti", "method": "Play"}]}]}]},
     {"name": "Confetti", "components": [{"type": "EffectBurst",
       "pieces": ["effects/speck.json"], "count": 5, "lifetime": 1}]}]}])";

class EffectWiringTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        // Both bursts name this template by path, so it is written before Play loads the scene.
        Write("effects/speck.json",
              R"({"name": "Speck", "components": [{"type": "EffectPiece"}]})");
    }

    // The game scene with its dig dust, an object of its own; the level above.
    void Play() {
        std::string scene =
            GameScene(WriteLevels(1, Level), R"(, "digRadius": 0.3, "digDust": "Dust")");
        // The last "]}" closes the root's list of children, so the text goes in as one more child
        // of the game object. Its leading comma relies on that list not being empty.
        scene.insert(scene.rfind("]}"), R"(, {"name": "Dust", "components": [{"type": "EffectBurst",
          "pieces": ["effects/speck.json"], "count": 2, "lifetime": 0.3}]})");
        Load(scene);
        // These lookups need the loaded scene, so tests call Play before using At or the pointers.
        dust = GetScene().FindObject("Game")->FindChild("Dust")->FindComponent<EffectBurst>();
        input = GetScene().FindComponentOfType<InputHandler>();
        camera = GetScene().FindComponentOfType<Camera>();
    }

    PointerEvent At(Vec2 world) const {
        PointerEvent event;
        event.position = Vec2(camera->WorldToScreenPoint(Vec3(world, 0.0f)));
        // Press and current position are equal, so the event by itself carries no movement.
        event.pressPosition = event.position;
        return event;
    }

    // Pieces in flight, and where they are.
    std::vector<Vec2> Flying() {
        std::vector<Vec2> at;
        for (EffectPiece* piece : GetScene().FindComponentsOfType<EffectPiece>(true)) {
            // Pieces that exist but are not in flight are left out, so the count covers live ones
            // only.
            if (piece->Flying()) {
                at.push_back(Vec2(piece->GetTransform().Position()));
            }
        }
        return at;
    }

    EffectBurst* dust = nullptr;
    InputHandler* input = nullptr;
    Camera* camera = nullptr;
};

TEST_F(EffectWiringTest, EveryDigOfAPressAndItsDragsRaisesDustWhereItDigs) {
    Play();
    PointerEvent down = At({-2, 0});
    input->OnPointerDown(down);
    PointerEvent drag = At({-1, 0});
    input->OnDrag(drag);

    // One play for the press and one for the drag. At 2 pieces a play that makes 4, with indices 0
    // and 1 from the press and 2 and 3 from the drag. No frame has run since, so the pieces are
    // still where they started.
    EXPECT_EQ(dust->Plays(), 2);
    const std::vector<Vec2> flying = Flying();
    ASSERT_EQ(flying.size(), 4u);
    // The press's dust starts at the press, the drag's at the drag point.
    EXPECT_NEAR(flying[0].x, -2.0f, 0.01f);
    EXPECT_NEAR(flying[2].x, -1.0f, 0.01f);
}

TEST_F(EffectWiringTest, ATouchThatDigsNothingRaisesNoDust) {
    Play();
    // Ending the game first is what makes the press dig nothing; the same point raises dust in the
    // test above.
    Manager().EndGame(false);
    PointerEvent down = At({-2, 0});
    input->OnPointerDown(down);

    EXPECT_EQ(dust->Plays(), 0);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(EffectWiringTest, ReachingTheGoalPlaysItsConfetti) {
    Play();
    auto* confetti =
        Manager().CurrentLevel()->FindChild("Goal/Confetti")->FindComponent<EffectBurst>();
    // Rules out confetti that goes off when the level loads.
    ASSERT_EQ(confetti->Plays(), 0);

    // The character's lower edge falls from 3.75 to the goal's top at 2.4. The loop stops in the
    // step that ends the game, and its limit of 100 keeps a missed goal from hanging the test.
    for (int i = 0; i < 100 && Manager().Running(); ++i) {
        Steps(1);
    }

    ASSERT_FALSE(Manager().Running());
    EXPECT_EQ(confetti->Plays(), 1);
    // The reached sequence has no delay, so all 5 pieces must be up as soon as the game has ended,
    // well within their lifetime of 1.
    EXPECT_EQ(Flying().size(), 5u);
}

}  // namespace
}  // namespace tf::testing
