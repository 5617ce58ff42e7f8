/*
 * Runs a walking enemy through real physics steps and checks its speed, direction, yaw and the
 * value it hands to the animator. Walker writes the content of one enemy, LoadLevel wraps it in a
 * level and plays the first frame, and Find fetches the component from the running level. The
 * angle test calls its static function directly and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/Enemy.h"
#include "platform/anim/Animator.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/flow/FlowScene.h"

namespace tf::testing {
namespace {

// A floating walker with a model child and an animator, starting right of the origin.
std::string Walker(const std::string& name, float y, const std::string& fields) {
    // `fields` lands right after the closing quote of the animator path, so it must be empty or
    // begin with a comma.
    return R"({"name": ")" + name + R"(", "position": [0.5, )" + std::to_string(y) +
           R"(, 0], "components": [
        {"type": "RigidBody2D", "gravityScale": 0, "freezeRotation": true},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Animator"},
        {"type": "Enemy", "avatar": ")" +
           name + R"(/Model", "animator": ")" + name + "\"" + fields + R"(}],
      "children": [{"name": "Model"}]})";
}

class EnemyTest : public FlowScene {
protected:
    void LoadLevel(const std::string& children) {
        Load(GameScene(WriteLevels(1, R"("children": [)" + children + "]")));
    }
    Enemy& Find(const char* name) {
        return *Manager().CurrentLevel()->FindChild(name)->FindComponent<Enemy>();
    }
    float Yaw(Enemy& enemy) { return enemy.avatar->LocalEulerAngles().y; }
};

TEST_F(EnemyTest, ReversesAtAWallAndTurnsHalfARoundInOneSecond) {
    LoadLevel(Walker("Walker", 0.0f, "") + R"(,
      {"name": "Wall", "position": [5, 0, 0],
       "components": [{"type": "BoxCollider2D", "size": [0.5, 4]}]})");
    Enemy& enemy = Find("Walker");
    int steps = 0;
    while (!enemy.moveLeft && steps < 200) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(enemy.moveLeft);
    // The yaw may already be one step's turn past 90, which is 180 * 0.02 = 3.6 degrees; the half
    // round takes 50 such steps.
    EXPECT_NEAR(Yaw(enemy), 90.0f, 3.7f);
    EXPECT_GT(enemy.Body()->Position().x, 4.0f);

    // Counted from the step that reversed: 180 degrees at 180 degrees per second.
    int turning = 1;
    while (std::fabs(Yaw(enemy) - 270.0f) > 0.01f && turning < 100) {
        Steps(1);
        ++turning;
    }
    EXPECT_NEAR(turning, 50, 1);
    Steps(20);
    EXPECT_FLOAT_EQ(enemy.Body()->Velocity().x, -5.0f);
    EXPECT_TRUE(enemy.moveLeft);
    EXPECT_FLOAT_EQ(enemy.animator->GetFloat("Speed"), 5.0f);
}

TEST_F(EnemyTest, APushBackReversesForOneStep) {
    LoadLevel(Walker("Walker", 0.0f, "") + "," +
              Walker("Quiet", 3.0f, R"(, "animationSpeedParameter": "  ")"));
    Enemy& enemy = Find("Walker");
    Steps(10);
    ASSERT_FALSE(enemy.moveLeft);
    const float speed = enemy.Body()->Velocity().x;
    EXPECT_NEAR(speed, 10 * 20.0f * 0.02f, 1e-3f);

    const Vec2 at = enemy.Body()->Position();
    // Moving the body back 0.3 outweighs the 4.0 * 0.02 = 0.08 it walks in a step, so the enemy
    // takes itself for blocked and reverses. The step after that sees progress again and undoes
    // it.
    enemy.Body()->SetPosition(at - Vec2(0.3f, 0.0f));
    Steps(1);
    EXPECT_TRUE(enemy.moveLeft);
    EXPECT_NEAR(enemy.Body()->Velocity().x, speed - 0.4f, 1e-3f);
    Steps(1);
    EXPECT_FALSE(enemy.moveLeft);

    // A blank parameter name sets nothing; the walk is the same.
    Enemy& quiet = Find("Quiet");
    EXPECT_FLOAT_EQ(quiet.animator->GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(quiet.animator->GetFloat("  "), 0.0f);
    // Twelve steps by now, 10 + 1 + 1, each adding 20 * 0.02 = 0.4 with no push in between.
    EXPECT_NEAR(quiet.Body()->Velocity().x, 12 * 20.0f * 0.02f, 1e-3f);
}

TEST(EnemyAngleTest, StepsAlongTheShorterArc) {
    EXPECT_FLOAT_EQ(Enemy::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Enemy::MoveTowardsAngle(10.0f, -90.0f, 3.6f), 6.4f);
    // -90 is the same direction as 270, which is 2 degrees from 268, so a step of 3.6 stops there
    // and does not overshoot.
    EXPECT_FLOAT_EQ(Enemy::MoveTowardsAngle(268.0f, -90.0f, 3.6f), 270.0f);
}

}  // namespace
}  // namespace tf::testing
