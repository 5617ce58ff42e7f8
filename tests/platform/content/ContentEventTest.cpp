/*
 * Builds small object trees from content and fires a wired event to see which listeners run, and
 * in what order. Each Counter leaves its tag in a journal shared by the whole tree, so one list
 * shows the order across objects.
 */
#include <gtest/gtest.h>

#include "tests/platform/content/ContentFixture.h"

namespace tf::testing {
namespace {

// B is wired twice and before A, so neither the order of the children nor a removal of duplicates
// could give the expected b, a, b. Screen has two panels, so its listener must name the component
// it means.
const char* const Buttons = R"({"name": "Ui", "components": [{"type": "Probe", "clicked": [
    {"target": "B", "method": "Hit"}, {"target": "A", "method": "Hit"},
    {"target": "B", "method": "Hit"}, {"target": "Screen", "component": "WinPanel",
     "method": "Show"}]}],
  "children": [
    {"name": "A", "components": [{"type": "Counter", "tag": "a"}]},
    {"name": "B", "components": [{"type": "Counter", "tag": "b"}]},
    {"name": "Screen", "components": [{"type": "Panel"}, {"type": "WinPanel"}]}]})";

TEST_F(ContentTest, AWiredEventCallsItsListenersInContentOrder) {
    SceneObject& ui = Build(Buttons);

    ui.FindComponent<Probe>()->clicked.Invoke();

    EXPECT_EQ(Journal(), (std::vector<std::string>{"b", "a", "b"}));
    SceneObject* screen = ui.FindChild("Screen");
    // The plain Panel is listed first in the content, so index 0 is the one that was not named and
    // must stay hidden.
    EXPECT_FALSE(screen->FindComponents<Panel>()[0]->shown);
    EXPECT_TRUE(screen->FindComponent<WinPanel>()->shown);
}

TEST_F(ContentTest, ListenersWhoseTargetIsGoneAreSkipped) {
    SceneObject& ui = Build(Buttons);
    GetScene().Destroy(*ui.FindChild("A"));
    // Only the component goes here, while its object lives on; that alone must be enough to skip
    // the listener.
    GetScene().Destroy(*ui.FindChild("Screen")->FindComponent<WinPanel>());

    ui.FindComponent<Probe>()->clicked.Invoke();

    EXPECT_EQ(Journal(), (std::vector<std::string>{"b", "b"}));
}

TEST_F(ContentTest, ListenersAddedByCodeRunAfterTheWiredOnes) {
    SceneObject& ui = Build(Buttons);
    ContentEvent& clicked = ui.FindComponent<Probe>()->clicked;
    clicked.AddListener([] { Journal().push_back("code 1"); });
    clicked.AddListener([&clicked] {
        Journal().push_back("code 2");
        // A listener added while the event is running must wait for the next Invoke, so "late" is
        // not in the journal.
        clicked.AddListener([] { Journal().push_back("late"); });
    });

    clicked.Invoke();

    EXPECT_EQ(Journal(), (std::vector<std::string>{"b", "a", "b", "code 1", "code 2"}));
}

TEST_F(ContentTest, EachCopyOfATemplateWiresItsOwnTargets) {
    auto parsed = Parse(Buttons);
    SceneObject* first = parsed.Value()->Instantiate().Value();
    SceneObject* second = parsed.Value()->Instantiate().Value();

    first->FindComponent<Probe>()->clicked.Invoke();

    // The hits are read from each Counter, since the shared journal could not tell the two copies
    // apart.
    EXPECT_EQ(first->FindChild("A")->FindComponent<Counter>()->hits, 1);
    EXPECT_EQ(second->FindChild("A")->FindComponent<Counter>()->hits, 0);
}

}  // namespace
}  // namespace tf::testing
