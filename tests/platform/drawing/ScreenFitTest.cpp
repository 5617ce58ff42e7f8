/*
 * Checks how a fixed 720 x 1280 screen is laid onto a window of another size and how input finds
 * its way back. ScreenFit is tested in both directions, then PointerMapper is fed window positions
 * and what it sends to an InputSink is recorded and compared in screen pixels. The last test holds
 * ScreenProjection against the Camera it is built from, point by point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/drawing/PointerMapper.h"
#include "platform/drawing/ScreenFit.h"
#include "platform/drawing/ScreenProjection.h"
#include "platform/render/Camera.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

using Kind = UIEventSystem::PointerKind;

// The smaller of the two width and height ratios sets the scale, and the rest is split into equal
// bars. For 800 x 640 that is min(800/720, 640/1280) = 0.5, so the picture is 360 wide and starts
// at (800 - 360) / 2 = 220. Screen y counts up and device y down, so y = 200 at half size lands on
// (1280 - 200) / 2 = 540.
TEST(ScreenFitTest, ScreenIsScaledCentredAndTurnedUpsideDownOnTheDevice) {
    const struct {
        Vec2 device;
        Vec2 screen;
        Vec2 expected;
    } cases[] = {// Exact fit: only y turns over.
                 {{720, 1280}, {0, 0}, {0, 1280}},
                 {{720, 1280}, {720, 1280}, {720, 0}},
                 // Half size.
                 {{360, 640}, {100, 200}, {50, 540}},
                 // A wide window: bars left and right, 1280 -> 640 high, 360 wide from x = 220.
                 {{800, 640}, {0, 0}, {220, 640}},
                 {{800, 640}, {720, 1280}, {580, 0}},
                 // A tall window: bars above and below, 720 -> 360 wide, 640 high from y = 80.
                 {{360, 800}, {0, 1280}, {0, 80}},
                 {{360, 800}, {360, 640}, {180, 400}}};
    for (const auto& item : cases) {
        const ScreenFit fit(Vec2(720, 1280), item.device);
        const Vec2 device = fit.ToDevice(item.screen);
        EXPECT_NEAR(device.x, item.expected.x, 1e-3f) << item.device.x << "x" << item.device.y;
        EXPECT_NEAR(device.y, item.expected.y, 1e-3f) << item.device.x << "x" << item.device.y;
        // The way back must return the starting point, bars included, since pointer input depends
        // on this inverse.
        const Vec2 back = fit.ToScreen(device);
        EXPECT_NEAR(back.x, item.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, item.screen.y, 1e-3f);
    }
}

// A window with one side at zero gives no area to scale into, while a single pixel is already
// enough to count as drawable.
TEST(ScreenFitTest, EmptyDeviceLeavesNothingToDraw) {
    EXPECT_FALSE(ScreenFit(Vec2(720, 1280), Vec2(0, 640)).Drawable());
    EXPECT_TRUE(ScreenFit(Vec2(720, 1280), Vec2(1, 1)).Drawable());
}

struct Recorded {
    Kind kind;
    Vec2 screen;
    int id;
};

class PointerMapperTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture, so no press or finger carries over. The callback keeps the
    // order of arrival, which the tests rely on when they index events.
    PointerMapperTest() {
        sink.pointer = [this](Kind kind, Vec2 screen, int id) {
            events.push_back({kind, screen, id});
        };
    }

    // 800 x 640: the screen is 360 wide from x = 220, half scale.
    OffscreenSurface wide{800, 640};
    InputSink sink;
    std::vector<Recorded> events;
    PointerMapper mapper;
};

// Three events come from four calls, because a move with no button held sends nothing. Window
// (400, 320) becomes ((400 - 220) * 2, 1280 - 320 * 2) = (360, 640). The release at x = 100 is not
// clamped to the screen and gives (100 - 220) * 2 = -240.
TEST_F(PointerMapperTest, MouseBecomesPointerZeroInScreenPixels) {
    mapper.MouseMove(Vec2(400, 320), wide, sink);
    mapper.MouseDown(Vec2(400, 320), wide, sink);
    mapper.MouseMove(Vec2(420, 300), wide, sink);
    // Dragged into a bar: still the same press.
    mapper.MouseUp(Vec2(100, 300), wide, sink);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_EQ(events[0].screen, Vec2(360, 640));
    EXPECT_EQ(events[1].kind, Kind::Move);
    EXPECT_EQ(events[1].screen, Vec2(400, 680));
    EXPECT_EQ(events[2].kind, Kind::Up);
    EXPECT_EQ(events[2].screen, Vec2(-240, 680));
    for (const Recorded& event : events) {
        EXPECT_EQ(event.id, PointerMapper::MousePointer);
    }
}

// Where the press starts decides for the whole gesture: later moves and releases stay silent even
// over the picture. Finger positions are fractions of the window, so 0.95 is x = 760, past the
// picture's right edge at 580.
TEST_F(PointerMapperTest, PressInABarIsNotTheGames) {
    mapper.MouseDown(Vec2(100, 300), wide, sink);
    mapper.MouseMove(Vec2(400, 300), wide, sink);
    mapper.MouseUp(Vec2(400, 300), wide, sink);
    mapper.FingerDown(7, Vec2(0.95f, 0.5f), wide, sink);
    mapper.FingerUp(7, Vec2(0.5f, 0.5f), wide, sink);
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerMapperTest, FingersTakeTheLowestFreeIdFromOne) {
    mapper.FingerDown(100, Vec2(0.5f, 0.5f), wide, sink);
    mapper.FingerDown(200, Vec2(0.5f, 0.25f), wide, sink);
    mapper.FingerUp(100, Vec2(0.5f, 0.5f), wide, sink);
    mapper.FingerDown(300, Vec2(0.5f, 0.75f), wide, sink);
    mapper.FingerMove(200, Vec2(0.5f, 0.5f), wide, sink);
    ASSERT_EQ(events.size(), 5u);
    // Finger 100 gets 1 and finger 200 gets 2; lifting 100 frees 1, which finger 300 then takes,
    // while 200 keeps 2 for its move.
    const int ids[] = {1, 2, 1, 1, 2};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].id, ids[i]) << i;
    }
    // 0.25 down the window is 160 device pixels: screen y = 1280 - 160 * 2.
    EXPECT_EQ(events[1].screen, Vec2(360, 960));
    EXPECT_EQ(mapper.FingersDown(), 2u);
}

class ScreenProjectionTest : public SceneTest {};

TEST_F(ScreenProjectionTest, ProjectsAsTheCameraDoes) {
    SceneObject& object = Create("Camera");
    Camera& camera = object.AddComponent<Camera>();
    // The rectangle starts away from the origin, so a projection that treated the offset
    // differently from the camera would show up.
    camera.SetRect(PixelRect{10, 20, 720, 1280});
    const std::vector<Vec3> points = {{0, 0, 0}, {3, -4, 0}, {-7, 9, 2}, {1, 1, 30}};
    const struct {
        Camera::Projection projection;
        Vec3 position;
        Vec3 euler;
    } cameras[] = {{Camera::Projection::Orthographic, {0, 0, -10}, {0, 0, 0}},
                   {Camera::Projection::Orthographic, {2, 3, -10}, {0, 0, 30}},
                   {Camera::Projection::Perspective, {1, -2, -12}, {10, 20, 5}}};
    for (const auto& setup : cameras) {
        camera.projection = setup.projection;
        object.GetTransform().SetPosition(setup.position);
        object.GetTransform().SetEulerAngles(setup.euler);
        // Built anew for every setup, after the camera has its projection, position and angles, so
        // that it describes the camera as it now stands.
        const ScreenProjection view(camera);
        for (const Vec3& point : points) {
            const Vec3 expected = camera.WorldToScreenPoint(point);
            const Vec3 actual = view.Project(point);
            EXPECT_NEAR(actual.x, expected.x, 1e-2f);
            EXPECT_NEAR(actual.y, expected.y, 1e-2f);
            EXPECT_NEAR(actual.z, expected.z, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace tf::testing
