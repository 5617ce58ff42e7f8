/*
 * Checks the details of contact delivery in the 2D world: contact points, one begin per pair of
 * colliders, who hears it, and what a handler may do. A log behaviour records each begin and then
 * calls an optional hook, through which tests destroy objects, create them or throw in the middle
 * of a delivery. Tests build a scene, step it, and compare the log and the final positions.
 * Handlers run once the physics step is over, which is what lets them change the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace tf::testing {
namespace {

// Writes down every collision it hears, as "<other object>", with the step count at which it
// heard it.
class ContactLog : public Behaviour {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        ASSERT_TRUE(collision.otherObject.Present());
        heard.push_back(collision.otherObject->Name());
        last = collision;
        steps.push_back(GetEngine().GetTime().FixedStepCount());
        // The hook comes after the recording, so a begin is in the log even when the hook throws.
        // It is empty unless a test sets it, and calling an empty std::function would throw.
        if (onCollision) {
            onCollision(collision);
        }
    }

    std::vector<std::string> heard;
    std::vector<long> steps;
    Collision2D last;
    std::function<void(const Collision2D&)> onCollision;
};

class ContactTest : public PhysicsScene {};

// Who hears a landing, and what, is a rule of both worlds; here only what Box2D tells of it.
TEST_F(ContactTest, ABoxRestingOnTheFloorTouchesItAtBothCorners) {
    Floor();
    auto& crate = Box("Crate", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), true);
    auto& crateLog = crate.Object().AddComponent<ContactLog>();

    StepSeconds(3.0);
    ASSERT_EQ(crateLog.heard, std::vector<std::string>{"Floor"});
    const Collision2D& hit = crateLog.last;
    ASSERT_EQ(hit.contactCount, 2);
    for (int i = 0; i < hit.contactCount; ++i) {
        EXPECT_NEAR(hit.contacts[i].point.y, 0.0f, 0.05f);
        EXPECT_NEAR(hit.contacts[i].normal.y, 1.0f, 1e-4f);
    }
    // Room for four points although two are expected: the returned count tells how many entries
    // were filled.
    std::array<ContactPoint2D, 4> touching;
    EXPECT_EQ(crate.GetContacts(touching), 2);
    EXPECT_NEAR(touching[0].normal.y, 1.0f, 1e-4f);
}

TEST_F(ContactTest, TouchingSeveralEdgesOfOneOutlineIsStillOneBegin) {
    SceneObject& ground = Place("Ground", Vec2(0.0f, 0.0f));
    // The point at (0, 0) splits the flat top into two edges. The crate spans x from -0.5 to 0.5
    // and so lands across both.
    const std::vector<Vec2> outline{
        {-5.0f, -1.0f}, {5.0f, -1.0f}, {5.0f, 0.0f}, {0.0f, 0.0f}, {-5.0f, 0.0f}};
    ground.AddComponent<PolygonCollider2D>().SetPoints(outline);
    auto& crate = Box("Crate", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), true);
    auto& crateLog = crate.Object().AddComponent<ContactLog>();

    StepSeconds(2.0);
    EXPECT_EQ(crateLog.heard, std::vector<std::string>{"Ground"});
    EXPECT_NEAR(Y(crate), 0.5f, 0.03f);
}

TEST_F(ContactTest, ColliderOnAChildAlsoTellsTheBodysObject) {
    Floor();
    SceneObject& cart = Place("Cart", Vec2(0.0f, 1.0f));
    cart.AddComponent<RigidBody2D>();
    auto& cartLog = cart.AddComponent<ContactLog>();
    // The cart has a body but no collider, and the wheel a collider but no body of its own, so the
    // wheel's contact belongs to the cart's body.
    SceneObject& wheel = Place("Wheel", Vec2(0.0f, 1.0f), &cart);
    wheel.AddComponent<CircleCollider2D>();
    auto& wheelLog = wheel.AddComponent<ContactLog>();

    StepSeconds(2.0);
    EXPECT_EQ(cartLog.heard, std::vector<std::string>{"Floor"});
    EXPECT_EQ(wheelLog.heard, std::vector<std::string>{"Floor"});
    // The cart hears of the contact too, but the collision still names the child's collider.
    EXPECT_EQ(cartLog.last.collider.Get(), wheel.FindComponent<CircleCollider2D>());
}

TEST_F(ContactTest, ABallThatChangesSizeEveryFrameBeginsTouchingOnceAndRestsAtItsSize) {
    auto& floorLog = Floor().Object().AddComponent<ContactLog>();
    SceneObject& ball = Place("Ball", Vec2(0.0f, 1.0f));
    ball.AddComponent<RigidBody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);

    // The scale goes from 1.0 to 1.119, one change per frame. If resizing made the contact start
    // anew, the floor would hear the ball again and again.
    for (int frame = 0; frame < 120; ++frame) {
        // Growing as a droplet's pulse does: pressed into the floor, never off it.
        const float size = 1.0f + 0.001f * static_cast<float>(frame);
        ball.GetTransform().SetLocalScale(Vec3(size, size, 1.0f));
        StepFrames(1);
    }
    EXPECT_EQ(floorLog.heard, std::vector<std::string>{"Ball"});

    // A sudden jump this time: radius 0.5 at scale 2 is 1.0, so the centre must settle at 1.0,
    // still without a second begin.
    ball.GetTransform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    StepSeconds(1.0);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_EQ(floorLog.heard, std::vector<std::string>{"Ball"});
}

TEST_F(ContactTest, HandlersRunAfterTheStepAndMayDestroyAndCreateColliders) {
    Floor();
    auto& crate = Box("Crate", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), true);
    auto& crateLog = crate.Object().AddComponent<ContactLog>();
    // Captures by reference, which holds because the locals outlive the stepping below.
    crateLog.onCollision = [&](const Collision2D& collision) {
        // Box2D would abort on either of these inside its step.
        GetScene().Destroy(*collision.otherObject);
        Box("Debris", Vec2(3.0f, 0.5f), Vec2(1.0f, 1.0f), true);
        // The body's pose is already the one after the step.
        EXPECT_EQ(crate.Object().FindComponent<RigidBody2D>()->Position(),
                  Vec2(crate.GetTransform().Position()));
    };

    StepSeconds(3.0);
    // Having destroyed the floor, the crate falls on without meeting anything else. The debris was
    // created at resting height 0.5 and falls as well, which shows that it became a working body.
    EXPECT_EQ(crateLog.heard.size(), 1u);
    EXPECT_EQ(GetScene().FindObject("Floor"), nullptr);
    EXPECT_LT(Y(crate), -5.0f);
    ASSERT_NE(GetScene().FindObject("Debris"), nullptr);
    EXPECT_LT(GetScene().FindObject("Debris")->GetTransform().Position().y, -5.0f);
}

TEST_F(ContactTest, AnEscapingErrorIsLoggedAndTheOtherPartyStillHears) {
    auto& floor = Floor();
    auto& floorLog = floor.Object().AddComponent<ContactLog>();
    auto& crate = Box("Crate", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), true);
    crate.Object().AddComponent<ContactLog>().onCollision = [](const Collision2D&) {
        throw std::runtime_error("crate broke");
    };

    StepSeconds(2.0);
    // Holds whichever party is told first: the crate's exception must not keep the floor from
    // hearing.
    EXPECT_EQ(floorLog.heard.size(), 1u);
    // The error names the callback and the object along with the exception's text, and is logged
    // once.
    EXPECT_EQ(log.Count(LogLevel::Error, "OnCollisionEnter2D on \"Crate\": crate broke"), 1);
}

}  // namespace
}  // namespace tf::testing
