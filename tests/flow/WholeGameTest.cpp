/*
 * Plays one level from start to win: the character rests on the ground, a drag digs a shaft
 * beneath it, it falls onto the goal, and the win screen, the saved counter and the next level
 * follow. Pointer events go straight to the input handler, and everything after them comes from
 * stepping the engine.
 */
#include <gtest/gtest.h>

#include "flow/InputHandler.h"
#include "flow/MainCharacter.h"
#include "tests/flow/FlowScene.h"
#include "tests/support/GroundJson.h"

namespace tf::testing {
namespace {

using WholeGameTest = FlowScene;

TEST_F(WholeGameTest, DiggingUnderTheCharacterDropsItOntoTheGoal) {
    Load(GameScene(WriteLevels(2, R"("children": [)" + GroundJson("-5, -2", "10, 4") + R"(,
      {"name": "Character", "position": [0, 2.3, 0],
       "components": [{"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.25},
                      {"type": "MainCharacter"}]},
      {"name": "Goal", "position": [0, -3, 0],
       "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}, {"type": "Goal"}]}])"),
                   R"(, "digRadius": 0.6)"));
    Steps(30);
    SceneObject& character = *Manager().CurrentLevel()->FindChild("Character");
    // Resting on the ground.
    EXPECT_NEAR(character.GetTransform().Position().y, 2.25f, 0.05f);

    InputHandler& input = *GetScene().FindComponentOfType<InputHandler>();
    Camera& camera = *GetScene().FindComponentOfType<Camera>();
    auto screen = [&](float y) { return Vec2(camera.WorldToScreenPoint(Vec3(0.0f, y, 0.0f))); };
    PointerEvent event;
    event.pressPosition = event.position = screen(2.0f);
    input.OnPointerDown(event);
    // The points are 1 apart and the dig radius is 0.6, so neighbouring holes overlap into one
    // shaft, wide enough for a body 0.5 across.
    for (const float y : {1.0f, 0.0f, -1.0f}) {
        event.position = screen(y);
        input.OnDrag(event);
    }
    event.position = screen(-2.2f);
    input.OnPointerUp(event);

    // The bound ends the loop if the character gets stuck.
    for (int i = 0; i < 200 && Manager().Running(); ++i) {
        Steps(1);
    }
    EXPECT_FALSE(Manager().Running());
    EXPECT_LT(character.GetTransform().Position().y, -2.0f);
    EXPECT_FALSE(character.FindComponent<MainCharacter>()->Enabled());
    StepSeconds(2.05, Time::FixedStep);
    EXPECT_TRUE(Shown("Win"));
    EXPECT_EQ(Stored(), R"({"currentLevel":1})");

    // Continue loads the level the counter selects.
    Manager().ResetGame();
    EXPECT_EQ(LevelName(), "Level1");
    EXPECT_TRUE(Shown("InGame"));
}

}  // namespace
}  // namespace tf::testing
