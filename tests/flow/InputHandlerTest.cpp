/*
 * Drives InputHandler by calling its pointer methods directly and reads the effect from the
 * ground's colliders and the manager's last dig position. SetUp loads one level with a slab of
 * ground and a dig radius of 0.3. Each gesture follows the order of press, drags and release, all
 * carrying the same press position. With the joystick switched on, the same calls move the stick
 * instead of digging.
 */
#include <gtest/gtest.h>

#include <array>

#include "flow/InputHandler.h"
#include "flow/VirtualJoystick.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "tests/flow/FlowScene.h"
#include "tests/support/GroundJson.h"

namespace tf::testing {
namespace {

// A 10 x 4 slab of ground centred on the origin, under a camera that stays put.
const std::string GroundLevel = R"("children": [)" + GroundJson("-5, -2", "10, 4") + "]";

class InputHandlerTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        // The small radius leaves gaps between circles dug one unit apart, so the tests can tell a
        // joined band from separate holes.
        Load(GameScene(WriteLevels(1, GroundLevel), R"(, "digRadius": 0.3)"));
        Steps(1);
        input = GetScene().FindComponentOfType<InputHandler>();
        camera = GetScene().FindComponentOfType<Camera>();
    }

    PointerEvent At(Vec2 world, Vec2 pressWorld) const {
        PointerEvent event;
        // World points become screen positions because that is what pointer events carry; the
        // handler has to turn them back, so dig positions are compared with a tolerance.
        event.position = Vec2(camera->WorldToScreenPoint(Vec3(world, 0.0f)));
        event.pressPosition = Vec2(camera->WorldToScreenPoint(Vec3(pressWorld, 0.0f)));
        return event;
    }
    bool Solid(Vec2 world) {
        std::array<Ref<Collider2D>, 4> hits;
        // The result is a count of colliders at the point. Tests call this right after a dig
        // without stepping a frame, so cuts must reach the physics world at once.
        return engine.System<PhysicsWorld2D>().OverlapPoint(world, hits) > 0;
    }

    InputHandler* input = nullptr;
    Camera* camera = nullptr;
};

TEST_F(InputHandlerTest, PressTwoDragsAndReleaseDigOneCutAlongThePath) {
    const Vec2 press(-2.0f, 0.0f);
    PointerEvent down = At(press, press);
    input->OnPointerDown(down);
    EXPECT_TRUE(input->IsPointerDown());
    for (const Vec2 p : {Vec2(-1.0f, 0.0f), Vec2(0.0f, 0.0f)}) {
        PointerEvent drag = At(p, press);
        input->OnDrag(drag);
    }
    EXPECT_TRUE(input->IsDragging());
    PointerEvent up = At(Vec2(1.0f, 0.0f), press);
    input->OnPointerUp(up);

    EXPECT_FALSE(input->IsDragging());
    EXPECT_FALSE(input->IsPointerDown());
    // The release point was dug as a third drag: a circle there and the band back to (0, 0).
    EXPECT_NEAR(Manager().LastDigPos().x, 1.0f, 0.01f);
    // The circles sit at -2, -1, 0 and 1 with radius 0.3, so -1.5, -0.5 and 0.5 are open only if
    // the bands between them were cut.
    for (const float x : {-2.0f, -1.5f, -0.5f, 0.5f, 1.0f}) {
        EXPECT_FALSE(Solid(Vec2(x, 0.0f))) << x;
    }
    // Each probe lies 0.5 from the nearest dug centre, beyond the radius, so the cut must not have
    // spread past its ends or sides.
    for (const Vec2 p : {Vec2(1.5f, 0.0f), Vec2(-2.5f, 0.0f), Vec2(0.0f, 0.5f)}) {
        EXPECT_TRUE(Solid(p)) << p.x << ", " << p.y;
    }
}

TEST_F(InputHandlerTest, APressWithoutDragDigsOnlyItsCircle) {
    const Vec2 press(-3.0f, 1.0f);
    PointerEvent down = At(press, press);
    input->OnPointerDown(down);
    // The release is six units from the press, but with no drag before it, it must cut neither a
    // circle there nor a band on the way.
    PointerEvent up = At(Vec2(3.0f, 1.0f), press);
    input->OnPointerUp(up);
    EXPECT_FALSE(input->IsDragging());
    EXPECT_FALSE(Solid(press));
    EXPECT_TRUE(Solid(Vec2(0.0f, 1.0f)));
    EXPECT_TRUE(Solid(Vec2(3.0f, 1.0f)));
}

TEST_F(InputHandlerTest, DragsAfterTheGameEndedCutNothing) {
    const Vec2 press(-2.0f, 0.0f);
    PointerEvent down = At(press, press);
    input->OnPointerDown(down);
    // No task is passed, so the end screen is still two seconds away. Digging has to stop at the
    // call itself, not when that screen opens.
    Manager().EndGame(false);
    PointerEvent drag = At(Vec2(2.0f, 0.0f), press);
    input->OnDrag(drag);
    EXPECT_NEAR(Manager().LastDigPos().x, -2.0f, 0.01f);
    EXPECT_TRUE(Solid(Vec2(2.0f, 0.0f)));
    EXPECT_TRUE(Solid(Vec2(0.0f, 0.0f)));
}

TEST_F(InputHandlerTest, WithTheJoystickOnPressesDriveItAndNeverDig) {
    VirtualJoystick& joystick = *input->joystick;
    EXPECT_EQ(input->JoystickInitialPosition(), Vec3(100.0f, 100.0f, 0.0f));
    input->SetUseJoystick(true);
    EXPECT_TRUE(input->UseJoystick());

    const Vec2 press(-2.0f, 0.0f);
    PointerEvent down = At(press, press);
    input->OnPointerDown(down);
    // The stick jumps to the press, in screen units, so that a drag is measured from where the
    // finger landed.
    EXPECT_EQ(joystick.GetTransform().Position(), Vec3(down.pressPosition, 0.0f));
    PointerEvent drag = down;
    drag.position = down.pressPosition + Vec2(50.0f, 0.0f);
    input->OnDrag(drag);
    // A drag of 50 to the right gives a value of 0.5, while the digging state stays untouched.
    EXPECT_NEAR(joystick.Value().x, 0.5f, 1e-4f);
    EXPECT_FALSE(input->IsPointerDown());
    EXPECT_FALSE(input->IsDragging());

    PointerEvent up = drag;
    input->OnPointerUp(up);
    // The release puts the stick back at the position the scene gave it and clears its value, so
    // no movement lingers after the touch.
    EXPECT_EQ(joystick.GetTransform().Position(), Vec3(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(joystick.Value(), Vec2(0.0f));
    EXPECT_TRUE(Solid(press));
}

}  // namespace
}  // namespace tf::testing
