/*
 * Places bodies in and around a slab with a pre-cut pocket and checks which of them are reported
 * as starting in solid ground. One test lets the engine run and reads the warnings back from the
 * log; the other calls the check directly and watches its count fall as holes are cut. Both build
 * the same level text, so changing a position there can change the expected counts in both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ground/BuriedBodies.h"
#include "tests/ground/GroundScene.h"
#include "tests/support/GroundJson.h"

namespace tf::testing {
namespace {

using ::testing::HasSubstr;

// A slab from (-4, -6) to (4, 0) with a pocket of radius 1 cut at (-2, -3), and bodies placed
// in, on and around it.
const std::string Level =
    R"({"name": "Level", "children": [)" +
    GroundJson("-4, -6", "8, 6", {}, R"({"name": "Pocket", "position": [2, 3, 0], "components": [
     {"type": "CircleCollider2D", "isTrigger": true, "radius": 1}, {"type": "Hole"}]})") +
    R"(,
  {"name": "Buried", "position": [1, -3, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1}]},
  {"name": "InPocket", "position": [-2, -3, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1}]},
  {"name": "Above", "position": [0, 2, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1}]},
  {"name": "OnTheSurface", "position": [3, 0, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1}]},
  {"name": "Sensor", "position": [1, -4, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true}]},
  {"name": "Post", "position": [1, -5, 0], "components": [
     {"type": "RigidBody2D", "bodyType": "Static"}, {"type": "CircleCollider2D", "radius": 0.1}]},
  {"name": "Asleep", "active": false, "position": [2, -5, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1}]},
  {"name": "Walker", "position": [-1, -5, 0], "components": [{"type": "RigidBody2D"}],
   "children": [
     {"name": "Feet", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.2]}]},
     {"name": "Head", "position": [0, 0.3, 0], "components": [
        {"type": "BoxCollider2D", "size": [0.3, 0.3]}]}]},
  {"name": "Dropped", "position": [-2, -3, 0], "components": [
     {"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1, "offset": [2, 0]}]}
]})";

// Returns copies in log order, so a result kept from an early frame can be compared with a later
// one.
std::vector<std::string> Warnings(const LogCapture& log) {
    std::vector<std::string> found;
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level == LogLevel::Warning &&
            entry.message.find("starts inside") != std::string::npos) {
            found.push_back(entry.message);
        }
    }
    return found;
}

class BuriedBodiesTest : public GroundScene {};

TEST_F(BuriedBodiesTest, EachBodyStartingInSolidGroundIsNamedOnceAtTheFirstStep) {
    Build(Level);
    EXPECT_TRUE(Warnings(log).empty());  // nothing is judged before the pre-cut holes cut

    StepFrames(2);  // the first physics step comes in the second frame
    const std::vector<std::string> first = Warnings(log);
    StepFrames(30);

    // Buried, Walker and Dropped count. The other six do not: their centres lie in the pocket,
    // above the slab or on its edge, or they are a trigger, static or inactive. This must be an
    // ASSERT because the lines below index the list.
    ASSERT_EQ(first.size(), 3u) << ::testing::PrintToString(first);
    EXPECT_THAT(first[0], HasSubstr("\"Level/Buried\" starts inside the solid ground of "
                                    "\"Level/Ground\" (the centre of its CircleCollider2D is at "
                                    "(1, -3))"));
    // Walker has no collider of its own and both its children's centres, (-1, -5) and (-1, -4.7),
    // are buried, yet it gets one warning, which names Feet.
    EXPECT_THAT(first[1], HasSubstr("\"Level/Walker\" starts inside the solid ground"));
    EXPECT_THAT(first[1], HasSubstr("BoxCollider2D on \"Level/Walker/Feet\""));
    // The collider's offset counts, not the object's position.
    EXPECT_THAT(first[2], HasSubstr("\"Level/Dropped\""));
    EXPECT_EQ(Warnings(log), first);
}

TEST_F(BuriedBodiesTest, ADugGroundFreesWhatIsInTheTunnel) {
    Build(Level);
    // One frame cuts the pocket, without which InPocket would make the count four, and stops
    // before physics can move the bodies.
    StepFrames(1);
    auto& ground =
        *GetScene().FindObject("Level")->FindChild("Ground")->FindComponent<PolygonIntersection>();
    EXPECT_EQ(BuriedBodies::Warn(ground), 3);

    // Frees Buried, whose centre is the circle's. Dropped's collider sits at (0, -3), one unit
    // away and outside the 0.5 radius. No UpdateShape is needed for the count to change.
    ground.AddCircleHole(Vec2(1.0f, -3.0f), 0.5f, 16);
    EXPECT_EQ(BuriedBodies::Warn(ground), 2);
    ground.AddLineHole(Vec2(-1.0f, -5.0f), Vec2(0.0f, -3.0f), 0.5f);
    EXPECT_EQ(BuriedBodies::Warn(ground), 1);
}

}  // namespace
}  // namespace tf::testing
