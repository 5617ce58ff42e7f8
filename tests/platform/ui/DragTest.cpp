/*
 * Pins down when a press turns into a drag and what that does to the release and the click. Input
 * goes in through the fixture's press, move and release helpers, and a Recorder on the target
 * keeps the events in order, so the tests compare whole sequences such as down, drag, up. The
 * first group presses the bare touch surface; the second presses a button lying over it and also
 * checks that the surface receives nothing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "tests/platform/ui/ClickTest.h"
#include "tests/platform/ui/UIFixture.h"

namespace tf::testing {
namespace {

using Kinds = std::vector<std::string>;

struct ThresholdCase {
    const char* name;
    Vec2 moved;
    bool drags;

    friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }
};

class DragThresholdTest : public UITest, public ::testing::WithParamInterface<ThresholdCase> {};

// The distance is measured in a straight line and ten itself counts: (6, 8) is exactly 10 and
// drags, while (7, 7) is about 9.9 and stays a click.
TEST_P(DragThresholdTest, ADragStartsTenPixelsFromThePress) {
    Recorder& surface = TouchSurface();
    const Vec2 press(300, 600);

    Press(press);
    MoveTo(press + GetParam().moved);
    Release(press + GetParam().moved);

    const bool drags = GetParam().drags;
    EXPECT_EQ(surface.Kinds(),
              drags ? (Kinds{"down", "drag", "up"}) : (Kinds{"down", "up", "click"}));
    // A drag adds one event ahead of the up, which moves it from index 1 to index 2.
    const Seen& up = surface.seen[drags ? 2 : 1];
    EXPECT_EQ(up.event.dragging, drags);
    EXPECT_EQ(up.event.position, press + GetParam().moved);
    for (const Seen& seen : surface.seen) {
        EXPECT_EQ(seen.event.pressPosition, press) << seen.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, DragThresholdTest,
                         ::testing::Values(ThresholdCase{"NinePixelsRight", {9, 0}, false},
                                           ThresholdCase{"TenPixelsRight", {10, 0}, true},
                                           ThresholdCase{"TenPixelsDown", {0, -10}, true},
                                           ThresholdCase{"TenPixelsAslant", {6, 8}, true},
                                           ThresholdCase{"JustShortAslant", {7, 7}, false},
                                           ThresholdCase{"NoMove", {0, 0}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UITest, SmallMovesBeforeTheThresholdAreNoDrag) {
    Recorder& surface = TouchSurface();

    // These points lie 5, 9 and 9 pixels from the press. The last step alone is about 12.7 pixels
    // long, so measuring from the previous move, or adding the steps up, would start a drag here.
    PressAndMove({300, 600}, {{305, 600}, {309, 600}, {300, 609}});

    EXPECT_EQ(surface.Kinds(), (Kinds{"down"}));
}

TEST_F(UITest, OnceDraggingEveryMoveIsADragEvenBackAtThePress) {
    Recorder& surface = TouchSurface();

    // The first move is 12 pixels out and starts the drag; the next two are 1 and 0 pixels from
    // the press and must still be reported as drags.
    PressAndMove({300, 600}, {{312, 600}, {301, 600}, {300, 600}});

    ASSERT_EQ(surface.Kinds(), (Kinds{"down", "drag", "drag", "drag"}));
    EXPECT_EQ(surface.seen[1].event.position, Vec2(312, 600));
    EXPECT_EQ(surface.seen[3].event.position, Vec2(300, 600));
    for (size_t i = 1; i < surface.seen.size(); ++i) {
        EXPECT_TRUE(surface.seen[i].event.dragging);
        EXPECT_EQ(surface.seen[i].event.pressPosition, Vec2(300, 600));
    }
}

TEST_F(UITest, AReleaseFarFromThePressCountsAsADragThere) {
    // Some platforms send the release without the motion before it.
    Recorder& surface = TouchSurface();

    Press({300, 600});
    // The release is 40 pixels away with no move before it, so it has to yield the drag itself,
    // ahead of the up.
    Release({340, 600});

    ASSERT_EQ(surface.Kinds(), (Kinds{"down", "drag", "up"}));
    EXPECT_EQ(surface.seen[1].event.position, Vec2(340, 600));
    EXPECT_TRUE(surface.seen[2].event.dragging);
}

class ButtonDragTest : public ClickTest {
protected:
    // Recorder and Button share one object, so `recorder` logs the events of the very presses the
    // button handles. The base class has already made the surface, which leaves this object on top
    // of it.
    ButtonDragTest() : recorder(Place("Continue", {100, 100}, {200, 80}).AddComponent<Recorder>()) {
        Counted(recorder.Object().AddComponent<Button>());
    }

    // A press at `from`, moved to `to` and released there.
    void PressMoveRelease(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo(to);
        Release(to);
    }

    Recorder& recorder;
};

TEST_F(ButtonDragTest, TheReleaseAfterADragReachesThePressTargetWithNoClick) {
    PressMoveRelease({150, 120}, {150, 140});  // back over the button, yet a drag

    EXPECT_EQ(recorder.Kinds(), (Kinds{"down", "drag", "up"}));
    EXPECT_TRUE(recorder.seen[2].event.dragging);
    EXPECT_EQ(recorder.seen[2].event.pressPosition, Vec2(150, 120));
    ExpectClicksAndNothingBelow(0);
}

TEST_F(ButtonDragTest, TheReleaseGoesToThePressTargetWhereverThePointerIs) {
    // The release point is far outside the button, over the bare surface, yet the surface must not
    // see the up.
    PressMoveRelease({150, 120}, {600, 1000});

    EXPECT_EQ(recorder.Kinds(), (Kinds{"down", "drag", "up"}));
    EXPECT_EQ(recorder.seen[2].event.position, Vec2(600, 1000));
    ExpectClicksAndNothingBelow(0);
}

TEST_F(ButtonDragTest, SlidingOffTheButtonWithoutADragIsNoClick) {
    // The button's right edge is at x = 300; five pixels is no drag.
    Press({298, 120});
    Release({303, 120});

    // No click is sent although the press never became a drag: a click also needs the release to
    // be over the pressed object.
    EXPECT_EQ(recorder.Kinds(), (Kinds{"down", "up"}));
    EXPECT_FALSE(recorder.seen[1].event.dragging);
    ExpectClicksAndNothingBelow(0);
}

TEST_F(ButtonDragTest, AReleaseOverThePressedButtonClicksOnce) {
    // Five pixels each way is about 7.1 in all, short of a drag, and still inside the button.
    PressMoveRelease({150, 120}, {155, 125});

    EXPECT_EQ(recorder.Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tf::testing
