/*
 * Checks the arithmetic that turns anchors, pivots, sizes and offsets into rectangles, measured in
 * canvas pixels from the bottom left with y pointing up. Each rectangle follows from the one of
 * its parent, up to the canvas, and a VerticalLayout then places rows within such a rectangle. The
 * later tests cover how the canvas is scaled and centred on a screen, which sizes it refuses, and
 * that presses are matched against the same canvas pixels.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/VerticalLayout.h"
#include "tests/platform/ui/UIFixture.h"

namespace tf::testing {
namespace {

// The fields given to a RectTransform directly under the canvas, and the rectangle they should
// produce.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    // Added to the span between the anchors. With the anchors together it is the whole size; with
    // them apart it is a difference, so -40 on a span of 720 gives 680.
    Vec2 size;
    // Moves the pivot away from its anchor point. In TopRightCornerInset the pivot goes from (720,
    // 1280) to (710, 1270), and a size of 100 by 50 puts the lower corner at (610, 1220).
    Vec2 anchoredPosition;
    UIRect expected;

    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class RectLayoutTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, ARectTransformLaysOutInsideTheCanvas) {
    const LayoutCase& c = GetParam();
    auto& rect = Create("Element", &canvasObject).AddComponent<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.size = c.size;
    rect.anchoredPosition = c.anchoredPosition;

    // No frame has run since the fields were set, so the rectangle must follow from them at once.
    const UIRect laidOut = rect.Rect();

    EXPECT_EQ(laidOut.min, c.expected.min);
    EXPECT_EQ(laidOut.size, c.expected.size);
    // The pivot is a fraction of the rectangle on each axis. For CentredByDefault that is 310 +
    // 100 * 0.5 = 360 and 590 + 100 * 0.5 = 640, the middle of the canvas.
    EXPECT_EQ(rect.PivotPosition(), c.expected.min + c.expected.size * c.pivot);
}

// The canvas is 720 x 1280.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"CentredByDefault",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 100},
                   {0, 0},
                   {{310, 590}, {100, 100}}},
        LayoutCase{
            "BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {10, 20}, {{10, 20}, {50, 60}}},
        LayoutCase{"TopRightCornerInset",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -10},
                   {{610, 1220}, {100, 50}}},
        LayoutCase{"PivotAtRightBottom",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 0},
                   {100, 100},
                   {0, 0},
                   {{260, 640}, {100, 100}}},
        LayoutCase{"StretchedOverAll",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {{0, 0}, {720, 1280}}},
        LayoutCase{"StretchedWithMargin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-40, -40},
                   {0, 0},
                   {{20, 20}, {680, 1240}}},
        LayoutCase{
            "StretchedAndMoved", {0, 0}, {1, 1}, {0, 0}, {-10, -10}, {5, 5}, {{5, 5}, {710, 1270}}},
        LayoutCase{
            "BarAlongTheBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0}, {{0, 0}, {720, 100}}},
        LayoutCase{
            "TopHalf", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 640}, {720, 640}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The panel's top right corner is at (500, 500). The child's anchors and pivot both sit there, so
// its lower corner is (500 - 50, 500 - 40).
TEST_F(UITest, AChildLaysOutInsideItsParentsRectangle) {
    SceneObject& panel = Place("Panel", {100, 200}, {400, 300});
    auto& child = Create("Child", &panel).AddComponent<RectTransform>();
    child.anchorMin = child.anchorMax = Vec2(1.0f);
    child.pivot = Vec2(1.0f);
    child.size = Vec2(50, 40);

    EXPECT_EQ(child.Rect(), (UIRect{{450, 460}, {50, 40}}));
}

TEST_F(UITest, AVerticalLayoutStacksItsActiveChildrenFromTheTop) {
    SceneObject& list = Create("Rows", &canvasObject);
    auto& fill = list.AddComponent<RectTransform>();
    fill.anchorMin = Vec2(0.0f);
    fill.anchorMax = Vec2(1.0f);
    fill.size = Vec2(0.0f);
    auto& layout = list.AddComponent<VerticalLayout>();
    layout.padding = 10.0f;
    layout.spacing = 5.0f;
    std::vector<RectTransform*> rows;
    for (const float height : {100.0f, 40.0f, 60.0f}) {
        auto& rect = Create("Row", &list).AddComponent<RectTransform>();
        rect.anchorMin = Vec2(0.0f, 0.0f);  // a row that spanned the height would fill the list
        rect.anchorMax = Vec2(1.0f, 1.0f);
        // The width is a difference to the list's 720 pixels and gives 700, which leaves the
        // padding of 10 on each side.
        rect.size = Vec2(-20.0f, height);
        rows.push_back(&rect);
    }
    // A row that is switched off should take up neither its height nor a spacing.
    rows[1]->Object().SetActive(false);

    // The layout places its rows during a frame, so their rectangles can be read only after one.
    StepFrames(1);

    EXPECT_EQ(rows[0]->Rect().min, Vec2(10.0f, 1280.0f - 10.0f - 100.0f));
    EXPECT_EQ(rows[0]->Rect().size, Vec2(700.0f, 100.0f));
    // Gives 1105: the third row follows the first with a single spacing of 5. Had the inactive row
    // counted, its 40 plus another 5 would push this to 1060.
    EXPECT_EQ(rows[2]->Rect().min.y, 1280.0f - 10.0f - 100.0f - 5.0f - 60.0f);
}

TEST_F(UITest, AnObjectWithoutARectTransformFillsItsParent) {
    SceneObject& panel = Place("Panel", {100, 200}, {400, 300});
    SceneObject& plain = Create("Plain", &panel);

    // Without a RectTransform the object takes over its parent's rectangle, which lets plain
    // grouping objects sit between elements without moving them.
    EXPECT_EQ(RectTransform::RectOf(plain), (UIRect{{100, 200}, {400, 300}}));
    EXPECT_EQ(RectTransform::RectOf(canvasObject), (UIRect{{0, 0}, {720, 1280}}));
    // With no canvas above it there is nothing to fill, and the result is an empty rectangle.
    EXPECT_EQ(RectTransform::RectOf(Create("Loose")), UIRect{});
}

// The target point is in canvas pixels and doesn't depend on the anchors. The lower corner ends up
// at 200 - 0.25 * 80 = 180 and 300 - 0.5 * 40 = 280.
TEST_F(UITest, SettingThePivotPositionPlacesTheElementThere) {
    // A screen-edge marker anchored to the top right, moved to a point of the screen.
    auto& marker = Create("Marker", &canvasObject).AddComponent<RectTransform>();
    marker.anchorMin = marker.anchorMax = Vec2(1.0f);
    marker.pivot = Vec2(0.25f, 0.5f);
    marker.size = Vec2(80, 40);

    marker.SetPivotPosition({200, 300});

    EXPECT_EQ(marker.PivotPosition(), Vec2(200, 300));
    EXPECT_EQ(marker.Rect(), (UIRect{{180, 280}, {80, 40}}));
}

struct ContainsCase {
    Vec2 point;
    bool inside;
};

// Half-open edges mean that two rectangles sharing an edge never both contain a point on it. This
// one covers x from 100 up to but not including 150, and y from 200 up to but not including 240.
TEST(UIRectTest, LowerEdgesAreInsideAndUpperEdgesOutside) {
    const UIRect rect{{100, 200}, {50, 40}};
    const ContainsCase cases[] = {{{100, 200}, true},    {{149.9f, 239.9f}, true},
                                  {{150, 220}, false},   {{120, 240}, false},
                                  {{99.9f, 220}, false}, {{120, 199.9f}, false}};
    for (const ContainsCase& c : cases) {
        // The cases have no names, so the point itself goes into the failure message.
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // A negative or zero size contains nothing, not even a point between its two edges or on its
    // own corner.
    EXPECT_FALSE((UIRect{{0, 0}, {-10, 10}}).Contains({-5, 5}));
    EXPECT_FALSE((UIRect{{0, 0}, {0, 10}}).Contains({0, 5}));
}

// A screen size with the scale and offset it should give. The scale is the smaller of the two
// screen-to-reference ratios, and the offset centres what is left over. For Square, 1080 / 1280 =
// 0.84375 is below 1080 / 720 = 1.5; the reference becomes 607.5 wide, and half of the remaining
// 472.5 is 236.25.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    float scale;
    Vec2 offset;

    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasScaleTest : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, TheReferenceFitsTheScreenKeepingItsShape) {
    // The UITest constructor adds this Canvas, so the lookup can't return null.
    Canvas& canvas = *canvasObject.FindComponent<Canvas>();
    canvas.SetScreenSize(GetParam().screen);

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), GetParam().scale);
    EXPECT_EQ(canvas.ScreenOffset(), GetParam().offset);
    // The top right corner of the reference lands on the screen and back.
    const Vec2 corner = canvas.CanvasToScreen({720, 1280});
    EXPECT_EQ(corner, GetParam().offset + Vec2(720, 1280) * GetParam().scale);
    const Vec2 back = canvas.ScreenToCanvas(corner);
    // The way back undoes the scaling in floating point and may not return the exact value, hence
    // the tolerance.
    EXPECT_NEAR(back.x, 720.0f, 1e-3f);
    EXPECT_NEAR(back.y, 1280.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"Reference", {720, 1280}, 1.0f, {0, 0}},
                      ScaleCase{"TwiceAsLarge", {1440, 2560}, 2.0f, {0, 0}},
                      ScaleCase{"Square", {1080, 1080}, 0.84375f, {236.25f, 0}},
                      ScaleCase{"Landscape", {1280, 720}, 0.5625f, {437.5f, 0}},
                      ScaleCase{"Taller", {720, 1600}, 1.0f, {0, 160}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UITest, ACanvasRefusesSizesThatAreNotAboveZero) {
    Canvas& canvas = *canvasObject.FindComponent<Canvas>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs a case of its own because every ordered comparison with it is false, so a plain
    // "<= 0" check would let it pass. Infinity is above zero and must still be refused.
    for (const Vec2 size : {Vec2(0, 1280), Vec2(720, -1), Vec2(nan, 100),
                            Vec2(std::numeric_limits<float>::infinity(), 100)}) {
        EXPECT_THROW(canvas.SetScreenSize(size), std::invalid_argument);
        EXPECT_THROW(canvas.SetReferenceSize(size), std::invalid_argument);
    }
    // A refused size must leave the canvas as it was.
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(UITest, PressesUseTheCanvasReferencePixels) {
    // A canvas of another reference size lays its elements out in its own pixels.
    Canvas& canvas = *canvasObject.FindComponent<Canvas>();
    canvas.SetReferenceSize({360, 640});
    Recorder& surface = TouchSurface();

    // The surface now covers 0 to 360 by 0 to 640, so this is just inside its top right corner.
    // The next tap, at x = 360, lies on the outside edge and should add nothing.
    Tap({359, 639});
    Tap({360, 100});

    // One down, one up and one click, all from the first tap.
    EXPECT_EQ(surface.seen.size(), 3u);
}

}  // namespace
}  // namespace tf::testing
