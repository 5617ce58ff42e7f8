/*
 * Checks where WorldPositionUIFollower puts a UI element for a point in the world: at the point's
 * projection when that fits in the view, otherwise at the edge in the point's direction, pulled in
 * so that the whole element shows. Look places the camera, Marker adds an element and steps the
 * frame in which it takes its camera, Show passes the point on, and At reads the result. The
 * placing cases are a table run by one parameterised test, grouped by where the point lies
 * relative to the camera.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "objects/ObjectsComponents.h"
#include "objects/WorldPositionUIFollower.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIComponents.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// The smallest marker: shows whatever point it is given.
class PointMarker final : public WorldPositionUIFollower {
public:
    void Show(Vec3 point) { UpdateWorldPosition(point); }
};

enum class View {
    // Orthographic, 128 pixels per world unit, 10 units in front of the ground.
    Side,
    // The same, standing in the ground's plane z = 0.
    SideAtZero,
    // 60 degrees vertical field of view, 10 units in front of the ground.
    Perspective,
    // The same, drawn into a rectangle that starts at pixel (100, 200).
    PerspectiveShifted,
};

// A portrait view of 720 x 1280 pixels over a canvas of the same size, and a marker on it
// whose pivot position reads as screen pixels.
class FollowerTest : public SceneTest {
protected:
    // Members are initialised in the order they are declared, and each component needs its object
    // first, so the four declarations must keep their order.
    FollowerTest()
        : cameraObject(Create("Camera")),
          camera(cameraObject.AddComponent<Camera>()),
          canvasObject(Create("UI")),
          canvas(canvasObject.AddComponent<Canvas>()) {}

    // Anchors at 0 make the pivot position count from the canvas's lower left corner. `rect`
    // follows the latest marker made here, and At() reads through it, so Marker must be called
    // before At.
    PointMarker& Marker(Vec2 size = {100, 50}, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject& object = Create("Marker", &canvasObject);
        rect = &object.AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = Vec2(0.0f);
        rect->size = size;
        rect->pivot = pivot;
        PointMarker& marker = object.AddComponent<PointMarker>();
        StepFrames(1);
        return marker;
    }

    // The camera's rectangle is set for PerspectiveShifted alone; the other views leave it as it
    // is, so a test may set its own before calling this.
    void Look(View view) {
        const bool atZero = view == View::SideAtZero;
        cameraObject.GetTransform().SetPosition(Vec3(0.0f, 0.0f, atZero ? 0.0f : -10.0f));
        const bool perspective = view == View::Perspective || view == View::PerspectiveShifted;
        camera.projection =
            perspective ? Camera::Projection::Perspective : Camera::Projection::Orthographic;
        if (view == View::PerspectiveShifted) {
            camera.SetRect(PixelRect{100.0f, 200.0f, 720.0f, 1280.0f});
        }
    }

    Vec2 At() const { return rect->PivotPosition(); }

    SceneObject& cameraObject;
    Camera& camera;
    SceneObject& canvasObject;
    Canvas& canvas;
    RectTransform* rect = nullptr;
};

constexpr Vec2 Small{100, 50};
constexpr Vec2 Centred{0.5f, 0.5f};

// A marker of `size` and `pivot` shown at `point` seen from `view` lands at `expected`; most
// markers are small and centred on their pivot.
struct PlaceCase {
    const char* name;
    View view;
    Vec3 point;
    Vec2 expected;
    Vec2 size = Small;
    Vec2 pivot = Centred;

    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class FollowerPlaceTest : public FollowerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FollowerPlaceTest, TheMarkerLandsWhereItShould) {
    const PlaceCase& c = GetParam();
    Look(c.view);
    PointMarker& marker = Marker(c.size, c.pivot);

    marker.Show(c.point);

    EXPECT_NEAR(At().x, c.expected.x, 0.01f);
    EXPECT_NEAR(At().y, c.expected.y, 0.01f);
}

// The view's centre is (360, 640), so (1, 2, 0) lands at 360 + 128 and 640 + 256. A point outside
// is first cut at the view's edge on the line from the centre, then pulled in by the marker's
// extent. For (3, 50, 0) the offset is (384, 6400); the top is 640 away, a tenth of it, giving
// (398.4, 1280), and half the marker's height brings that down to 1255.
INSTANTIATE_TEST_SUITE_P(
    InFront, FollowerPlaceTest,
    ::testing::Values(
        PlaceCase{"InViewAtItsProjection", View::Side, {1, 2, 0}, {488, 896}},
        PlaceCase{"NearTheEdgePulledInJustEnough", View::Side, {2.7f, 0, 0}, {670, 640}},
        PlaceCase{"FarRightAtTheCentresHeight", View::Side, {100, 0, 0}, {670, 640}},
        PlaceCase{"FarRightPulledInByTheWidthBeyondThePivot",
                  View::Side,
                  {100, 0, 0},
                  {620, 640},
                  Small,
                  {0, 0}},
        PlaceCase{"SteeperThanTheCornerMeetsTheTop", View::Side, {3, 50, 0}, {398.4f, 1255}},
        PlaceCase{"ThroughTheTopRightCornerIntoIt", View::Side, {28.125f, 50, 0}, {670, 1255}},
        PlaceCase{"LowerLeftMeetsTheLeftEdge", View::Side, {-10, -2, 0}, {50, 568}},
        PlaceCase{"PerspectiveInView", View::Perspective, {1, 1, 0}, {470.851f, 750.851f}}),
    [](const auto& param) { return std::string(param.param.name); });

// A centred marker 1000 wide has a lower bound of 500 and an upper one of 720 - 500 = 220. The
// lower is tried first: 360 is below it and becomes 500, while 616 passes it and is cut to 220.
// Swapping the two checks would change both results.
INSTANTIATE_TEST_SUITE_P(
    WiderThanTheView, FollowerPlaceTest,
    ::testing::Values(
        PlaceCase{
            "BelowTheCrossedBoundsTakesTheLowerOne", View::Side, {0, 0, 0}, {500, 640}, {1000, 50}},
        PlaceCase{
            "AboveTheLowerBoundTakesTheUpperOne", View::Side, {2, 0, 0}, {220, 640}, {1000, 50}},
        PlaceCase{"TallerThanTheView", View::Side, {0, 0, 0}, {360, 1000}, {100, 2000}}),
    [](const auto& param) { return std::string(param.param.name); });

// At depth 0 there is no projection to use, so the sideways offset serves as a direction: (1, 0.5)
// leaves the centre and meets the right edge at 640 + 180 = 820. Offsets of 0.0004 and 0.0006 lie
// on either side of the limit below which a direction is not carried out to the edge.
INSTANTIATE_TEST_SUITE_P(
    InTheCamerasPlane, FollowerPlaceTest,
    ::testing::Values(
        PlaceCase{"GoesByTheDirectionInTheCamerasFrame", View::Side, {1, 0.5f, -10}, {670, 820}},
        PlaceCase{
            "DepthOfAThousandthIsStillThePlane", View::SideAtZero, {1, 0.5f, 0.001f}, {670, 820}},
        PlaceCase{"JustBeyondItIsInFront", View::SideAtZero, {1, 0.5f, 0.002f}, {488, 704}},
        PlaceCase{"ADirectionTooShortIsNotScaledUp",
                  View::Side,
                  {0.0004f, 0.0004f, -10},
                  {360.8f, 640.8f}},
        PlaceCase{
            "ADirectionLongEnoughIsScaledOut", View::Side, {0.0006f, 0.0006f, -10}, {670, 1000}}),
    [](const auto& param) { return std::string(param.param.name); });

// Behind the camera the projection comes out reversed, so it is mirrored as size minus position.
// In the shifted view the centre (460, 840) mirrors to (260, 440), not onto itself. That direction
// meets the bottom edge at (140, 200), and the marker's extent pulls it in to (150, 225).
INSTANTIATE_TEST_SUITE_P(
    BehindTheCamera, FollowerPlaceTest,
    ::testing::Values(
        PlaceCase{"StraightBehindLandsAtTheCentre", View::Perspective, {0, 0, -20}, {360, 640}},
        PlaceCase{"MirroredInsideGivesTheDirection", View::Perspective, {3, 0, -20}, {670, 640}},
        PlaceCase{"MirroredOutsideIsPinnedDirectly", View::Perspective, {20, 5, -20}, {670, 730}},
        PlaceCase{"AShiftedViewMirrorsBySizeNotThroughItsCentre",
                  View::PerspectiveShifted,
                  {0, 0, -20},
                  {150, 225}},
        PlaceCase{"AShiftedViewPinsTheMirrorToItsOwnEdge",
                  View::PerspectiveShifted,
                  {20, 5, -20},
                  {770, 867.532f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FollowerTest, ACanvasScaledToTheScreenTakesTheElementAtItsScreenSize) {
    // A screen twice the reference size: 100 reference pixels cover 200 screen pixels.
    canvas.SetScreenSize(Vec2(1440, 2560));
    camera.SetRect(PixelRect{0, 0, 1440, 2560});
    Look(View::Side);
    PointMarker& marker = Marker();

    // The right edge is at 1440 screen pixels and half the marker covers 100, so the pivot stops
    // at 1340, which is 670 on the canvas.
    marker.Show(Vec3(100, 0, 0));

    EXPECT_NEAR(At().x, 670.0f, 0.01f);
    EXPECT_NEAR(At().y, 640.0f, 0.01f);
}

TEST_F(FollowerTest, OnItsFirstFrameItTakesTheMainCameraUnlessOneIsSet) {
    Look(View::Side);
    PointMarker& fallback = Marker();
    EXPECT_EQ(fallback.cam.Get(), &camera);

    SceneObject& other = Create("CloseUp");
    Camera& closeUp = other.AddComponent<Camera>();
    SceneObject& object = Create("Configured", &canvasObject);
    object.AddComponent<RectTransform>();
    PointMarker& configured = object.AddComponent<PointMarker>();
    configured.cam = Ref<Camera>(closeUp);
    StepFrames(1);
    EXPECT_EQ(configured.cam.Get(), &closeUp);
}

TEST_F(FollowerTest, WithoutARectTransformItSaysSoAndMovesNothing) {
    SceneObject& object = Create("Arrow", &canvasObject);
    PointMarker& marker = object.AddComponent<PointMarker>();
    StepFrames(1);

    marker.Show(Vec3(100, 0, 0));

    EXPECT_EQ(log.Count(LogLevel::Error, "on \"UI/Arrow\": needs a RectTransform"), 1);
}

TEST_F(FollowerTest, ADestroyedCameraLeavesTheMarkerWhereItIs) {
    Look(View::Side);
    PointMarker& marker = Marker();
    marker.Show(Vec3(1, 2, 0));
    GetScene().Destroy(cameraObject);

    // No frame runs after the destruction, so the follower must notice at once that its camera is
    // gone. Had it still used it, the marker would be at (670, 640).
    marker.Show(Vec3(100, 0, 0));

    EXPECT_EQ(At(), Vec2(488, 896));
}

TEST_F(FollowerTest, ContentSetsItsCamera) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    RegisterObjectsComponents(library.Components());
    RegisterRenderComponents(library.Components());
    RegisterUIComponents(library.Components());
    auto parsed = library.ParseTemplate("hud.json", R"({"name": "Hud", "children": [
        {"name": "Eye", "components": [{"type": "Camera"}]},
        {"name": "Overlay", "components": [{"type": "Canvas"}], "children": [
          {"name": "Arrow", "components": [{"type": "RectTransform"},
            {"type": "WorldPositionUIFollower", "cam": "Eye"}]}]}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    SceneObject* hud = parsed.Value()->Instantiate().Value();

    // No frame is stepped before this check, so the camera must be in place as soon as Instantiate
    // returns.
    const auto* follower =
        hud->FindChild("Overlay/Arrow")->FindComponent<WorldPositionUIFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->cam.Get(), hud->FindChild("Eye")->FindComponent<Camera>());
}

}  // namespace
}  // namespace tf::testing
