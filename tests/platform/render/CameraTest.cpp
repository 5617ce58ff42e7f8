/*
 * Checks how the camera converts between screen pixels and world points, in orthographic and
 * perspective projection, turned and unturned, and also its rectangle and the lookup of the main
 * camera. The tests build on MakeCamera, whose view reaches 10 units sideways and 5 up and down
 * from its centre, so most expected points can be worked out by hand. Under a tilt about several
 * axes a point is sent to the world and back instead, which shows that the two directions agree
 * but not where the world point lay. The z of a screen point is its depth in front of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/render/Camera.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

constexpr float Tolerance = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public SceneTest {
protected:
    // An 800 x 400 view (aspect 2) at (3, 4, -10), orthographic size 5.
    Camera& MakeCamera() {
        SceneObject& object = Create("Camera");
        object.GetTransform().SetPosition(Vec3(3.0f, 4.0f, -10.0f));
        Camera& camera = object.AddComponent<Camera>();
        camera.SetRect(PixelRect{0.0f, 0.0f, 800.0f, 400.0f});
        return camera;
    }

    // Screen points across and beyond the view, at several depths.
    static std::vector<Vec3> ScreenPoints() {
        // The first five points have depth 0, which the perspective test has to skip, leaving it
        // three. (-50, 900) lies outside the 800 x 400 view, so a conversion that clamped to the
        // view would fail the round trip.
        return {{400, 200, 0}, {0, 0, 0},      {800, 400, 0},   {123, 321, 0},
                {-50, 900, 0}, {400, 200, 10}, {10, 390, 2.5f}, {799, 1, 100}};
    }
};

TEST_F(CameraTest, OrthographicScreenCentreIsTheCameraPositionOnItsPlane) {
    Camera& camera = MakeCamera();
    ExpectNear(camera.ScreenToWorldPoint(Vec3(400.0f, 200.0f, 0.0f)), Vec3(3.0f, 4.0f, -10.0f));
    // Depth moves along the forward axis, +z.
    ExpectNear(camera.ScreenToWorldPoint(Vec3(400.0f, 200.0f, 10.0f)), Vec3(3.0f, 4.0f, 0.0f));
}

TEST_F(CameraTest, OrthographicCornersLieAtAspectTimesSizeAndSize) {
    Camera& camera = MakeCamera();
    // The point 10 units straight ahead of the camera (z = -10 + 10), hence the depth of 10 in the
    // calls below.
    const Vec3 centre(3.0f, 4.0f, 0.0f);
    // Origin bottom left: pixel (0, 0) is the lower left corner of the view.
    ExpectNear(camera.ScreenToWorldPoint(Vec3(0.0f, 0.0f, 10.0f)), centre + Vec3(-10.0f, -5.0f, 0));
    // Half the height is the orthographic size, 5, and half the width is aspect times size, 2 * 5
    // = 10.
    ExpectNear(camera.ScreenToWorldPoint(Vec3(800.0f, 400.0f, 10.0f)), centre + Vec3(10, 5, 0));
    ExpectNear(camera.ScreenToWorldPoint(Vec3(0.0f, 400.0f, 10.0f)), centre + Vec3(-10, 5, 0));
    ExpectNear(camera.ScreenToWorldPoint(Vec3(800.0f, 0.0f, 10.0f)), centre + Vec3(10, -5, 0));
    // The new size has to count from the next call on, without setting the rectangle again: half
    // height 2, half width 2 * 2 = 4.
    camera.orthographicSize = 2.0f;
    ExpectNear(camera.ScreenToWorldPoint(Vec3(800.0f, 400.0f, 10.0f)), centre + Vec3(4, 2, 0));
}

TEST_F(CameraTest, WorldToScreenGivesPixelsAndTheDepthInFront) {
    Camera& camera = MakeCamera();
    ExpectNear(camera.WorldToScreenPoint(Vec3(3.0f, 4.0f, 0.0f)), Vec3(400.0f, 200.0f, 10.0f));
    // (13, 9) is 10 to the right of the camera and 5 above it, exactly the half extents, so it
    // lands on the upper right corner.
    ExpectNear(camera.WorldToScreenPoint(Vec3(13.0f, 9.0f, 0.0f)), Vec3(800.0f, 400.0f, 10.0f));
    // z = -12 is 2 units behind the camera: the depth goes negative, while x and y still come out
    // as for a point in front.
    ExpectNear(camera.WorldToScreenPoint(Vec3(3.0f, 4.0f, -12.0f)), Vec3(400.0f, 200.0f, -2.0f));
}

TEST_F(CameraTest, OrthographicRoundTripsReturnTheScreenPoint) {
    Camera& camera = MakeCamera();
    for (const Vec3& point : ScreenPoints()) {
        SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y << ", " << point.z);
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(point)), point);
    }
}

TEST_F(CameraTest, RotatedCameraTurnsItsViewAndStillRoundTrips) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    // Turned a quarter about z, the screen's right points along the camera's right axis.
    const Vec3 right = camera.GetTransform().Right();
    const Vec3 up = camera.GetTransform().Up();
    ExpectNear(camera.ScreenToWorldPoint(Vec3(800.0f, 200.0f, 0.0f)),
               Vec3(3.0f, 4.0f, -10.0f) + right * 10.0f);
    ExpectNear(camera.ScreenToWorldPoint(Vec3(400.0f, 400.0f, 0.0f)),
               Vec3(3.0f, 4.0f, -10.0f) + up * 5.0f);
    // The expectations above use the camera's own axes and would hold without a rotation too, so
    // this makes sure the turn took place. The absolute value leaves the direction of the turn
    // open.
    EXPECT_NEAR(std::abs(right.y), 1.0f, 1e-5f);

    camera.GetTransform().SetEulerAngles(Vec3(20.0f, 35.0f, 10.0f));
    for (const Vec3& point : ScreenPoints()) {
        SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y << ", " << point.z);
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(point)), point);
    }
}

TEST_F(CameraTest, PerspectiveWidensWithDepthByTheVerticalFieldOfView) {
    Camera& camera = MakeCamera();
    camera.projection = Camera::Projection::Perspective;
    camera.fieldOfView = 90.0f;  // half height = depth
    ExpectNear(camera.ScreenToWorldPoint(Vec3(400.0f, 200.0f, 10.0f)), Vec3(3.0f, 4.0f, 0.0f));
    // At 90 degrees half the height is 10 * tan(45) = 10 and half the width 2 * 10 = 20, giving (3
    // + 20, 4 + 10). At depth 5 both halve, giving (3 + 10, 4 + 5).
    ExpectNear(camera.ScreenToWorldPoint(Vec3(800.0f, 400.0f, 10.0f)), Vec3(23.0f, 14.0f, 0.0f));
    ExpectNear(camera.ScreenToWorldPoint(Vec3(800.0f, 400.0f, 5.0f)), Vec3(13.0f, 9.0f, -5.0f));
    // Depth 0 collapses onto the camera's position.
    ExpectNear(camera.ScreenToWorldPoint(Vec3(0.0f, 0.0f, 0.0f)), Vec3(3.0f, 4.0f, -10.0f));

    camera.fieldOfView = 60.0f;
    camera.GetTransform().SetEulerAngles(Vec3(-15.0f, 40.0f, 5.0f));
    for (const Vec3& point : ScreenPoints()) {
        if (point.z == 0.0f) {
            continue;  // no projection from the camera's own plane in perspective
        }
        SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y << ", " << point.z);
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(point)), point);
    }
}

TEST_F(CameraTest, PixelRectangleOffsetsTheScreen) {
    Camera& camera = MakeCamera();
    camera.SetRect(PixelRect{100.0f, 50.0f, 800.0f, 400.0f});
    // Screen points count from the screen's corner, not the rectangle's: (500 - 100, 250 - 50) is
    // (400, 200), the middle of the view.
    ExpectNear(camera.ScreenToWorldPoint(Vec3(500.0f, 250.0f, 0.0f)), Vec3(3.0f, 4.0f, -10.0f));
    // (-7, -1) is 10 left of and 5 below the camera, so it lands on the rectangle's own lower left
    // corner, (100, 50).
    ExpectNear(camera.WorldToScreenPoint(Vec3(-7.0f, -1.0f, 0.0f)), Vec3(100.0f, 50.0f, 10.0f));
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

TEST_F(CameraTest, RejectsAnEmptyOrEndlessRectangle) {
    Camera& camera = MakeCamera();
    EXPECT_THROW(camera.SetRect(PixelRect{0.0f, 0.0f, 0.0f, 10.0f}), std::invalid_argument);
    EXPECT_THROW(camera.SetRect(PixelRect{0.0f, 0.0f, 10.0f, -1.0f}), std::invalid_argument);
    EXPECT_THROW(
        camera.SetRect(PixelRect{0.0f, 0.0f, std::numeric_limits<float>::infinity(), 10.0f}),
        std::invalid_argument);
    // The width is still the one from MakeCamera: a rejected rectangle must leave the old one in
    // place.
    EXPECT_FLOAT_EQ(camera.Rect().width, 800.0f);
}

TEST_F(CameraTest, MainIsTheFirstCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(GetScene()), nullptr);
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    EXPECT_EQ(Camera::Main(GetScene()), &first);
    // Deactivating the object, not the camera component, is enough to pass the role on to the next
    // camera.
    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(GetScene()), &second);
}

}  // namespace
}  // namespace tf::testing
