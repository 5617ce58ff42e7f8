#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/core/Transform.h"

namespace tf::testing {
namespace {

struct TurnCase {
    const char* name;
    // Euler degrees of the object: about z, then x, then y.
    Vec3 euler;
    // The turn the 2D body takes, degrees in [0, 360).
    float bodyAngle;
};

// Facing movers turn about y; their 2D bodies and colliders must not mirror with them.
const TurnCase turnCases[] = {
    {"upright", {0, 0, 0}, 0.0f},
    {"facing back", {0, 180, 0}, 0.0f},
    {"facing sideways", {0, 90, 0}, 0.0f},
    {"past sideways", {0, 135, 0}, 0.0f},
    {"facing sideways the other way", {0, 270, 0}, 0.0f},
    {"a quarter roll", {0, 0, 90}, 90.0f},
    // Rolled 30 degrees in its own plane, then turned back: the camera sees it rolled by -30.
    {"rolled and facing back", {0, 180, 30}, 330.0f},
};

class TurnedBodyTest : public PhysicsScene {
protected:
    static float Wrap(float degrees) { return degrees >= 359.999f ? degrees - 360.0f : degrees; }
    // Where an offset in the body's own frame lands for a body turn, degrees.
    static Vec2 Turned(Vec2 offset, float degrees) {
        const float a = degrees * DegToRad;
        return Vec2(offset.x * std::cos(a) - offset.y * std::sin(a),
                    offset.x * std::sin(a) + offset.y * std::cos(a));
    }
};

TEST_F(TurnedBodyTest, ATurnAboutYNeverFlipsABodysColliderOffset) {
    const Vec2 offset(1.0f, 0.5f);
    float x = -30.0f;
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(c.name);
        // One on a kinematic body, one on no body at all (its own static body).
        for (const bool withBody : {true, false}) {
            BoxCollider2D& box =
                Box("Mover", Vec2(x, 4.0f), Vec2(0.2f), withBody, BodyType2D::Kinematic);
            box.SetOffset(offset);
            box.GetTransform().SetEulerAngles(c.euler);
            StepFrames(3);
            const Vec2 expected = Vec2(x, 4.0f) + Turned(offset, c.bodyAngle);
            const Vec2 centre = box.WorldBounds().Center();
            EXPECT_NEAR(centre.x, expected.x, 1e-4f) << "with a body: " << withBody;
            EXPECT_NEAR(centre.y, expected.y, 1e-4f) << "with a body: " << withBody;
            if (withBody) {
                EXPECT_NEAR(Wrap(box.AttachedBody()->Rotation()), c.bodyAngle, 1e-3f);
            }
            x += 5.0f;
        }
    }
}

TEST_F(TurnedBodyTest, AFallingBodyFacingBackKeepsItsTurnAndItsOffset) {
    Floor();
    BoxCollider2D& box = Box("Walker", Vec2(0.0f, 2.0f), Vec2(1.0f), true);
    box.SetOffset(Vec2(0.5f, 0.0f));
    box.GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    StepSeconds(2.0);
    const Transform& transform = box.GetTransform();
    EXPECT_NEAR(transform.Forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(transform.Up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.WorldBounds().Center().x, transform.Position().x + 0.5f, 1e-3f);
    EXPECT_NEAR(box.WorldBounds().min.y, 0.0f, 0.03f);
}

}  // namespace
}  // namespace tf::testing
