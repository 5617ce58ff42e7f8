/*
 * Steps a 3D scene with listening behaviours attached to the colliding objects, then checks what
 * they were told. A solid landing is reported to both sides, described from the listener's own
 * side, while a trigger reports a passer-by without stopping it. The last test changes the scene
 * from inside a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics3d/Collision3D.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {
namespace {

// Writes down every 3D contact it hears: the other party's name, or "trigger <name>".
class ContactLog3D : public Behaviour {
public:
    // The assertion leaves only this handler when the other object is gone, so nothing is recorded
    // and the test's comparison of names fails as well.
    void OnCollisionEnter(const Collision3D& collision) override {
        ASSERT_TRUE(collision.otherObject.Present());
        heard.push_back(collision.otherObject->Name());
        last = collision;
    }
    void OnTriggerEnter(Collider3D& other) override {
        heard.push_back("trigger " + other.Object().Name());
    }

    std::vector<std::string> heard;
    Collision3D last;
};

class Contact3DTest : public Physics3DScene {};

TEST_F(Contact3DTest, ALandingIsOneBeginForEachPartyAfterTheStep) {
    auto& floor = Floor3D();
    auto& floorLog = floor.Object().AddComponent<ContactLog3D>();
    auto& ball = Ball("Ball", Vec3(0.0f, 1.5f, 0.0f));
    auto& ballLog = ball.Object().AddComponent<ContactLog3D>();
    // Switched off, yet the ball's log is still expected to hear the landing.
    ballLog.SetEnabled(false);

    StepSeconds(3.0);
    EXPECT_EQ(floorLog.heard, std::vector<std::string>{"Ball"});
    ASSERT_EQ(ballLog.heard, std::vector<std::string>{"Floor"});
    const Collision3D& hit = ballLog.last;
    EXPECT_EQ(hit.collider.Get(), &ball);
    EXPECT_EQ(hit.otherCollider.Get(), &floor);
    EXPECT_TRUE(hit.rigidBody.Present());
    // The floor carries no rigid body, so only its collider can be named.
    EXPECT_FALSE(hit.otherRigidBody.Present());
    ASSERT_GE(hit.contactCount, 1);
    // The floor pushes the ball up, at the ball's foot.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_LT(hit.contacts[0].separation, 0.01f);
    // The same contact seen from the floor: the normal is turned round to point down into it.
    EXPECT_NEAR(floorLog.last.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(Contact3DTest, ATriggerReportsWhatFallsThroughItAndStopsNothing) {
    auto& gate = Box3D("Gate", Vec3(0.0f, 2.0f, 0.0f), Vec3(2.0f, 0.5f, 2.0f));
    gate.SetTrigger(true);
    auto& gateLog = gate.Object().AddComponent<ContactLog3D>();
    auto& ball = Ball("Ball", Vec3(0.0f, 4.0f, 0.0f), 0.25f);
    auto& ballLog = ball.Object().AddComponent<ContactLog3D>();

    StepSeconds(1.5);
    // The whole list is compared, so a second report of the same pass would fail.
    EXPECT_EQ(gateLog.heard, std::vector<std::string>{"trigger Ball"});
    EXPECT_EQ(ballLog.heard, std::vector<std::string>{"trigger Gate"});
    EXPECT_LT(Y(ball), 0.0f);
}

TEST_F(Contact3DTest, AHandlerThatDestroysTheOtherPartyDoesNotBreakDelivery) {
    auto& floor = Floor3D();
    struct Eater : Behaviour {
        void OnCollisionEnter(const Collision3D& collision) override {
            if (collision.otherObject.Present()) {
                // Destroys the ball while its own side of the contact may still be due for
                // delivery.
                GetScene().Destroy(*collision.otherObject);
            }
        }
    };
    floor.Object().AddComponent<Eater>();
    Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
    StepSeconds(2.0);
    EXPECT_EQ(GetScene().FindObject("Ball"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
