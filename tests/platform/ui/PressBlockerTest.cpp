/*
 * Checks that a PressBlocker keeps presses on its object's elements from falling through to the
 * touch surface on a lower canvas. The fixture stacks surface, backdrop panel and button; tests
 * press the backdrop beside the button or the button itself, then look at the surface's record and
 * the click count. Handlers still come into play on both sides of the blocker: the button inside
 * it takes its own presses, and a handler on an ancestor receives the blocked ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressBlocker.h"
#include "platform/ui/UIComponents.h"
#include "tests/platform/ui/ClickTest.h"
#include "tests/platform/ui/UIFixture.h"

namespace tf::testing {
namespace {

using Kinds = std::vector<std::string>;

// As in the game: the touch surface on the lower canvas, and on the screens' canvas above it a
// panel whose backdrop blocks presses, with a button on the backdrop (canvas 210..510 x 400..500).
class PressBlockerTest : public ClickTest {
protected:
    PressBlockerTest()
        : screens(Create("Screens")),
          panel(Place("Panel", {100, 300}, {520, 600}, &screens)),
          buttonObject(Place("Continue", {110, 100}, {300, 100}, &panel)) {
        // Puts this canvas above the one holding the surface, so the panel is met first.
        screens.AddComponent<Canvas>().sortOrder = 1;
        panel.AddComponent<Image>();
        blocker = &panel.AddComponent<PressBlocker>();
        buttonObject.AddComponent<Image>();
        Counted(buttonObject.AddComponent<Button>());
    }

    // Declaration order matters: the panel is placed under `screens` and the button under `panel`,
    // and members are initialised in the order they stand here.
    SceneObject& screens;
    SceneObject& panel;
    SceneObject& buttonObject;
    PressBlocker* blocker = nullptr;
};

TEST_F(PressBlockerTest, APressOnTheBackdropNeverReachesTheSurface) {
    // The panel spans x 100..620 and y 300..900. This point is on it but left of the button, and
    // the move ends inside it too, so down, drag and up must all be kept from the surface.
    Press({150, 800});
    MoveTo({400, 850});
    Release({400, 850});

    ExpectClicksAndNothingBelow(0);
    EXPECT_FALSE(Events().IsPressed(0));
}

TEST_F(PressBlockerTest, TheButtonOnTheBackdropStillTakesItsPress) {
    Tap({300, 450});

    ExpectClicksAndNothingBelow(1);
}

TEST_F(PressBlockerTest, AReleaseOverTheButtonAfterAPressOnTheBackdropIsNoClick) {
    Press({150, 800});
    // The release lands inside the button, but the press did not start there, so the button has
    // nothing to complete.
    Release({300, 450});

    ExpectClicksAndNothingBelow(0);
}

struct BlockCase {
    const char* name;
    std::function<void(SceneObject& panel, PressBlocker& blocker)> change;
    bool blocked;

    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class PressBlockerCaseTest : public PressBlockerTest,
                             public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PressBlockerCaseTest, ThePressOnTheBackdropIsBlockedOrFallsThrough) {
    GetParam().change(panel, *blocker);

    Tap({150, 800});

    EXPECT_EQ(surface.seen.empty(), GetParam().blocked);
    // Holds in both outcomes, because x = 150 lies left of the button, which starts at 210.
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, PressBlockerCaseTest,
    ::testing::Values(
        BlockCase{"AsPlaced", [](SceneObject&, PressBlocker&) {}, true},
        BlockCase{"Disabled", [](SceneObject&, PressBlocker& b) { b.SetEnabled(false); }, false},
        BlockCase{"Destroyed", [](SceneObject& p, PressBlocker& b) { p.GetScene().Destroy(b); },
                  false},
        // Only elements take presses: an invisible backdrop still blocks, one that is not a
        // raycast target does not.
        BlockCase{"SeeThroughBackdrop",
                  [](SceneObject& p, PressBlocker&) {
                      p.FindComponent<Image>()->colour = Colour{0.0f, 0.0f, 0.0f, 0.0f};
                  },
                  true},
        BlockCase{
            "BackdropNotARaycastTarget",
            [](SceneObject& p, PressBlocker&) { p.FindComponent<Image>()->raycastTarget = false; },
            false},
        // On the screen's root, it blocks for every element of the screen.
        BlockCase{"OnTheScreenRoot",
                  [](SceneObject& p, PressBlocker& b) {
                      // Destroys only the component; the panel and its Image stay, so the tap
                      // still has an element to hit and climbs from there to the blocker on the
                      // parent.
                      p.GetScene().Destroy(b);
                      p.Parent()->AddComponent<PressBlocker>();
                  },
                  true},
        BlockCase{"OnAnotherCanvas",
                  [](SceneObject& p, PressBlocker& b) {
                      p.GetScene().Destroy(b);
                      // The active blocker sits in a separate hierarchy, so this shows that it
                      // covers only elements at or below its own object, not the whole scene.
                      p.GetScene().CreateObject("Elsewhere").AddComponent<Canvas>();
                      p.GetScene().FindObject("Elsewhere")->AddComponent<PressBlocker>();
                  },
                  false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PressBlockerTest, ABlockedPressStillGoesToAHandlerAboveTheBlocker) {
    // `screens` is the panel's parent, so the press passes the blocker on its way up and is still
    // delivered there. What the blocker stops is the fall to whatever lies beneath.
    Recorder& screen = screens.AddComponent<Recorder>();

    Tap({150, 800});

    EXPECT_EQ(screen.Kinds(), (Kinds{"down", "up", "click"}));
    EXPECT_TRUE(surface.seen.empty());
}

TEST_F(UITest, ContentPlacesAPressBlockerWithItsEnabledFlag) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    // The parser can resolve the type names in the text only once they are registered, so this
    // comes before ParseTemplate.
    RegisterUIComponents(library.Components());
    auto parsed = library.ParseTemplate("marker.json", R"({"name": "Marker", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "PressBlocker", "enabled": false}]})");
    ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    SceneObject* marker = parsed.Value()->Instantiate(&canvasObject).Value();

    const PressBlocker* blocker = marker->FindComponent<PressBlocker>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_FALSE(blocker->Enabled());
}

}  // namespace
}  // namespace tf::testing
