/*
 * Checks which object receives a press and what happens to it until the release. The candidates
 * are stacked over one another by canvas sort order, sibling order and nesting, and Recorders or a
 * click count show who was reached. From the element hit, an event climbs to the nearest ancestor
 * that handles it, and the pointer then stays bound to that target. The later tests break a press
 * midway, by a lost release, a target switched off or destroyed, or a handler that throws, and
 * check that the pointer state recovers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/ClickTest.h"
#include "tests/platform/ui/UIFixture.h"

namespace tf::testing {
namespace {

using Kinds = std::vector<std::string>;

// A Start screen button over the full-screen touch surface, as the game lays them out.
class RoutingTest : public ClickTest {
protected:
    // Covers x 100..300 and y 100..180, so the taps at (150, 120) in these tests land on it and
    // (500, 900) misses it.
    RoutingTest() : buttonObject(Place("Start", {100, 100}, {200, 80})) {
        button = &Counted(buttonObject.AddComponent<Button>());
    }

    SceneObject& buttonObject;
    Button* button = nullptr;
};

TEST_F(RoutingTest, AButtonOverTheTouchSurfaceTakesItsPress) {
    Tap({150, 120});

    ExpectClicksAndNothingBelow(1);
}

TEST_F(RoutingTest, APressBesideTheButtonReachesTheSurface) {
    Tap({500, 900});

    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(surface.Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_EQ(surface.seen[0].event.position, Vec2(500, 900));
}

struct TakerCase {
    const char* name;
    std::function<void(SceneObject&, Button&)> change;
    // Kept apart from `clicks` because a button can take the press away from the surface and still
    // not click, as the NotInteractable case does.
    bool buttonTakesPress;
    int clicks;

    friend void PrintTo(const TakerCase& c, std::ostream* os) { *os << c.name; }
};

class RoutingCaseTest : public RoutingTest, public ::testing::WithParamInterface<TakerCase> {};

TEST_P(RoutingCaseTest, ThePressLandsOnTheExpectedElement) {
    // The change is made after the layout is built and before the tap, so each case differs from
    // AsPlaced in one respect.
    GetParam().change(buttonObject, *button);

    Tap({150, 120});

    EXPECT_EQ(surface.seen.empty(), GetParam().buttonTakesPress);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RoutingCaseTest,
    ::testing::Values(
        TakerCase{"AsPlaced", [](SceneObject&, Button&) {}, true, 1},
        TakerCase{"Inactive", [](SceneObject& o, Button&) { o.SetActive(false); }, false, 0},
        TakerCase{"InactiveParent",
                  [](SceneObject& o, Button&) {
                      // The new parent goes in between the button and its old parent, and only
                      // that one is switched off. The button's own active flag is left alone, so
                      // the case shows that an inactive ancestor is enough.
                      SceneObject& screen = o.GetScene().CreateObject("Screen", o.Parent());
                      o.SetParent(&screen);
                      screen.SetActive(false);
                  },
                  false, 0},
        TakerCase{"Disabled", [](SceneObject&, Button& b) { b.SetEnabled(false); }, false, 0},
        TakerCase{"NotARaycastTarget", [](SceneObject&, Button& b) { b.raycastTarget = false; },
                  false, 0},
        TakerCase{"Destroyed", [](SceneObject& o, Button&) { o.GetScene().Destroy(o); }, false, 0},
        // A greyed-out button still keeps presses from digging beneath it.
        TakerCase{"NotInteractable", [](SceneObject&, Button& b) { b.interactable = false; }, true,
                  0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UITest, LaterSiblingsAndChildrenLieOnTop) {
    SceneObject& back = Place("Back", {0, 0}, {300, 300});
    Recorder& backRecorder = back.AddComponent<Image>().Object().AddComponent<Recorder>();
    SceneObject& child = Place("Child", {0, 0}, {100, 100}, &back);
    Recorder& childRecorder = child.AddComponent<Image>().Object().AddComponent<Recorder>();
    // Covers 50..150 both ways, so it overlaps the child's 0..100 but leaves (20, 20) to the child
    // and (250, 250) to the back.
    SceneObject& front = Place("Front", {50, 50}, {100, 100});
    Recorder& frontRecorder = front.AddComponent<Image>().Object().AddComponent<Recorder>();

    Tap({20, 20});    // the child over its parent
    Tap({120, 120});  // the later sibling over the earlier one and its child
    Tap({250, 250});  // only the back

    // Exactly one tap each also shows that a press taken by the child does not go on to its
    // parent, which would otherwise have recorded two.
    const Kinds oneTap{"down", "up", "click"};
    EXPECT_EQ(childRecorder.Kinds(), oneTap);
    EXPECT_EQ(frontRecorder.Kinds(), oneTap);
    EXPECT_EQ(backRecorder.Kinds(), oneTap);
}

TEST_F(UITest, ACanvasWithAHigherSortOrderTakesPressesFirst) {
    SceneObject& overlayObject = Create("Overlay");
    overlayObject.AddComponent<Canvas>().sortOrder = 1;
    Recorder& overlay = Place("Panel", {0, 0}, {200, 200}, &overlayObject)
                            .AddComponent<Image>()
                            .Object()
                            .AddComponent<Recorder>();
    // Created later in the scene but sorted below the overlay.
    SceneObject& lowerObject = Create("Lower");
    // Both panels cover the tapped point. Sort order has to outweigh creation order here, since by
    // age alone the later canvas would lie on top.
    lowerObject.AddComponent<Canvas>().sortOrder = -1;
    Recorder& lower = Place("Panel", {0, 0}, {200, 200}, &lowerObject)
                          .AddComponent<Image>()
                          .Object()
                          .AddComponent<Recorder>();

    Tap({10, 10});

    EXPECT_EQ(overlay.Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_TRUE(lower.seen.empty());
}

TEST_F(UITest, APressOnAChildBubblesToTheNearestAncestorThatTakesIt) {
    SceneObject& panel = Place("Panel", {0, 0}, {400, 400});
    // The panel has a handler but no Image, so it is the caption that gets hit; the Label handles
    // nothing and the event climbs to the panel.
    Recorder& recorder = panel.AddComponent<Recorder>();
    Place("Caption", {10, 10}, {100, 40}, &panel).AddComponent<Label>().text = "Go";

    Tap({20, 20});

    EXPECT_EQ(recorder.Kinds(), (Kinds{"down", "up", "click"}));
}

TEST_F(UITest, AnElementThatTakesNothingLetsThePressThroughToTheSurface) {
    Recorder& surface = TouchSurface();
    // The in-game screen's level number, lying over the surface.
    Place("LevelNumber", {0, 1180}, {720, 100}).AddComponent<Label>().text = "Level 3";

    Tap({360, 1200});

    EXPECT_EQ(surface.Kinds(), (Kinds{"down", "up", "click"}));
}

TEST_F(UITest, AnElementOutsideEveryCanvasTakesNothing) {
    // Create is used instead of Place to keep this object out of the fixture's canvas. It has both
    // an Image and a handler, so the lack of a canvas is what keeps the tap away.
    Recorder& loose = Create("Loose").AddComponent<Recorder>();
    loose.Object().AddComponent<Image>();

    Tap({0, 0});

    EXPECT_TRUE(loose.seen.empty());
}

TEST_F(UITest, EachPointerKeepsItsOwnTarget) {
    Recorder& left = Place("Left", {0, 0}, {360, 1280}).AddComponent<Recorder>();
    left.Object().AddComponent<Image>();
    Recorder& right = Place("Right", {360, 0}, {360, 1280}).AddComponent<Recorder>();
    right.Object().AddComponent<Image>();

    // The two presses overlap in time. Pointer 1 travels 200 pixels and drags, while pointer 2
    // stays put and clicks, so neither the target nor the drag state may be shared between
    // pointers.
    Press({100, 100}, 1);
    Press({600, 100}, 2);
    MoveTo({100, 300}, 1);
    Release({600, 100}, 2);
    Release({100, 300}, 1);

    EXPECT_EQ(left.Kinds(), (Kinds{"down", "drag", "up"}));
    EXPECT_EQ(right.Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_EQ(left.seen[2].event.pointerId, 1);
    EXPECT_EQ(right.seen[0].event.pointerId, 2);
}

TEST_F(UITest, APressWhoseReleaseGotLostEndsBeforeTheNextOneStarts) {
    Recorder& surface = TouchSurface();

    Press({100, 100});
    Press({300, 300});

    // The second down on the same pointer first closes the old press with an up, at its own
    // position (100, 100) rather than the new one. No click follows that up, and the pointer
    // remains pressed for the new press.
    ASSERT_EQ(surface.Kinds(), (Kinds{"down", "up", "down"}));
    EXPECT_EQ(surface.seen[1].event.position, Vec2(100, 100));
    EXPECT_TRUE(Events().IsPressed(0));
}

TEST_F(UITest, ATargetSwitchedOffDuringThePressGetsNothingMore) {
    Recorder& surface = TouchSurface();

    Press({100, 100});
    surface.Object().SetActive(false);
    // A move of 100 pixels would be a drag for a live target. The switched-off one gets neither
    // that nor the up, yet the pointer must still end as released.
    MoveTo({200, 100});
    Release({200, 100});

    EXPECT_EQ(surface.Kinds(), (Kinds{"down"}));
    EXPECT_FALSE(Events().IsPressed(0));
}

TEST_F(UITest, ATargetDestroyedDuringThePressIsSkipped) {
    Recorder& surface = TouchSurface();
    Press({100, 100});
    GetScene().Destroy(surface.Object());
    // The frame lets the destruction finish while the pointer is still down. `surface` refers to a
    // dead component from here on, so only the event system and the log are checked.
    StepFrames(1);  // gone for good

    MoveTo({200, 100});
    Release({200, 100});

    EXPECT_FALSE(Events().IsPressed(0));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Throws from the press; the release must still arrive.
class Faulty final : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    int ups = 0;
    void OnPointerDown(PointerEvent&) override { throw std::runtime_error("no dig here"); }
    void OnPointerUp(PointerEvent&) override { ++ups; }
};

TEST_F(UITest, AHandlerThatThrowsIsLoggedAndInputGoesOn) {
    Faulty& faulty = Place("Faulty", {0, 0}, {100, 100}).AddComponent<Faulty>();
    faulty.Object().AddComponent<Image>();

    // Both events wait in the queue and are delivered in the same frame, so the exception from the
    // down must not drop the up behind it or lose the press target.
    Events().QueuePointer(Kind::Down, {10, 10});
    Events().QueuePointer(Kind::Up, {10, 10});
    StepFrames(1);

    EXPECT_EQ(log.Count(LogLevel::Error, "OnPointerDown"), 1);
    EXPECT_TRUE(log.Contains("no dig here"));
    EXPECT_EQ(faulty.ups, 1);
}

// Notes, in its Update, what the surface had received by then.
class UpdateWatcher final : public Behaviour {
public:
    // Must be set before the first frame runs, as Update reads through it without a null check.
    const Recorder* watched = nullptr;
    std::vector<size_t> seenAtUpdate;
    void Update() override { seenAtUpdate.push_back(watched->seen.size()); }
};

TEST_F(UITest, QueuedInputIsDeliveredInTheInputSlotBeforeUpdate) {
    Recorder& surface = TouchSurface();
    UpdateWatcher& watcher = Create("Watcher").AddComponent<UpdateWatcher>();
    watcher.watched = &surface;
    StepFrames(1);

    Events().QueuePointer(Kind::Down, {100, 100});
    EXPECT_TRUE(surface.seen.empty());  // nothing before the frame runs
    StepFrames(1);

    // The first frame had no input, hence 0. In the second the down is already there when Update
    // runs, hence 1; delivery after Update would give 0 twice.
    EXPECT_EQ(watcher.seenAtUpdate, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace tf::testing
