/*
 * Runs one set of contact rules against the 2D and the 3D world as typed tests. Each test builds
 * boxes through the shared scene, puts behaviours on their objects, steps the simulation for a few
 * seconds and then checks what was heard or what is left. The log overrides the callbacks of both
 * worlds and funnels them into shared helpers, so one behaviour serves either instantiation. Logs
 * are compared with exact lists, so a missing and a repeated begin both fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/WorldRulesScene.h"

namespace tf::testing {
namespace {

// Writes down what it hears in either world: the other party of a collision, or "trigger
// <other collider's object>", and keeps the last collision.
template <class World>
class ContactLog : public Behaviour {
public:
    using Collision = typename WorldParts<World>::Collision;

    void OnCollisionEnter2D(const Collision2D& collision) override { Collided(collision); }
    void OnTriggerEnter2D(Collider2D& other) override { Triggered(other); }
    void OnCollisionEnter(const Collision3D& collision) override { Collided(collision); }
    void OnTriggerEnter(Collider3D& other) override { Triggered(other); }

    std::vector<std::string> heard;
    Collision last;

private:
    // Instantiated for both collision types, though `last` has the type of the tested world. `if
    // constexpr` discards the assignment for the other type, which would not compile.
    template <class Heard>
    void Collided(const Heard& collision) {
        ASSERT_TRUE(collision.otherObject.Present());
        heard.push_back(collision.otherObject->Name());
        if constexpr (std::is_same_v<Heard, Collision>) {
            last = collision;
        }
    }
    void Triggered(const Component& other) { heard.push_back("trigger " + other.Object().Name()); }
};

// Destroys whatever collides with its object, from inside the delivery.
class Eater : public Behaviour {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override { Eat(collision.otherObject); }
    void OnCollisionEnter(const Collision3D& collision) override { Eat(collision.otherObject); }

private:
    void Eat(const Ref<SceneObject>& other) {
        // An other party that is already gone is skipped, since the reference is dereferenced
        // next.
        if (other.Present()) {
            GetScene().Destroy(*other);
        }
    }
};

// Contacts reach behaviours alike in both worlds.
template <class World>
class ContactRulesTest : public WorldRulesScene<World> {
protected:
    ContactLog<World>& LogOn(Component& component) {
        return component.Object().AddComponent<ContactLog<World>>();
    }
};

using Worlds = ::testing::Types<PhysicsWorld2D, PhysicsWorld3D>;
TYPED_TEST_SUITE(ContactRulesTest, Worlds);

TYPED_TEST(ContactRulesTest, ALandingIsOneBeginForEachPartyAfterTheStep) {
    auto& floor = this->Ground();
    auto& floorLog = this->LogOn(floor);
    auto& crate = this->Faller("Crate", 0.0f, 1.5f);
    auto& crateLog = this->LogOn(crate);
    // A disabled behaviour still hears its object's contacts.
    crateLog.SetEnabled(false);

    // The crate's foot starts 1 above the floor. Three seconds let it land and lie there, so a
    // begin repeated while resting would lengthen the lists below.
    this->StepSeconds(3.0);
    EXPECT_EQ(floorLog.heard, std::vector<std::string>{"Crate"});
    ASSERT_EQ(crateLog.heard, std::vector<std::string>{"Floor"});
    const auto& hit = crateLog.last;
    EXPECT_EQ(hit.collider.Get(), &crate);
    EXPECT_EQ(hit.otherCollider.Get(), &floor);
    // Each party is told from its own side: the crate has a body and the floor was built without
    // one, so in the floor's copy the crate's body is the other one.
    EXPECT_TRUE(hit.rigidBody.Present());
    EXPECT_FALSE(hit.otherRigidBody.Present());
    EXPECT_EQ(floorLog.last.otherRigidBody.Get(),
              crate.Object().template FindComponent<typename WorldParts<TypeParam>::Body>());
    ASSERT_GE(hit.contactCount, 1);
    // The floor pushes the crate up, at the crate's foot.
    for (int i = 0; i < hit.contactCount; ++i) {
        EXPECT_NEAR(hit.contacts[i].normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.contacts[i].point.y, 0.0f, 0.05f);
        EXPECT_LT(hit.contacts[i].separation, 0.01f);
    }
    // The same contact seen from the floor, so the normal is reversed.
    EXPECT_NEAR(floorLog.last.contacts[0].normal.y, -1.0f, 1e-4f);
}

TYPED_TEST(ContactRulesTest, TriggerBeginsReachBothSidesAndStopNothing) {
    auto& zone = this->Box("Zone", 0.0f, 0.0f, Vec3(4.0f, 1.0f, 4.0f), false);
    zone.SetTrigger(true);
    auto& zoneLog = this->LogOn(zone);
    auto& drop = this->Box("Drop", 0.0f, 2.0f, Vec3(0.5f), true);
    auto& dropLog = this->LogOn(drop);

    this->StepSeconds(2.0);
    EXPECT_EQ(zoneLog.heard, std::vector<std::string>{"trigger Drop"});
    EXPECT_EQ(dropLog.heard, std::vector<std::string>{"trigger Zone"});
    // The zone's underside is at y = -0.5, so the drop has gone right through.
    EXPECT_LT(this->Y(drop), -5.0f);
}

TYPED_TEST(ContactRulesTest, AHandlerThatDestroysTheOtherPartyDoesNotBreakDelivery) {
    auto& floor = this->Ground();
    floor.Object().template AddComponent<Eater>();
    this->Faller("Crate", 0.0f, 1.0f);
    this->StepSeconds(2.0);
    // The floor's Eater removed the crate during delivery, and the error count shows that the rest
    // of the delivery coped.
    EXPECT_EQ(this->GetScene().FindObject("Crate"), nullptr);
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
