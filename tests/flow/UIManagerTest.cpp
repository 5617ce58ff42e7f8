/*
 * Checks the stack of open screens that the UI manager keeps: which screens are on it, in what
 * order, and whether each is visible. The fixture makes four hidden screens that count their Show
 * and Hide calls and then a manager; the tests push, pop or set screens and compare the stack with
 * the counts. Counting matters because a needless second Show would leave the same final picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/InGameScreen.h"
#include "flow/LoseScreen.h"
#include "flow/MainScreen.h"
#include "flow/UIManager.h"
#include "flow/WinScreen.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// Counts Show and Hide calls on top of the real ones.
class CountingScreen final : public ScreenController {
public:
    void Show() override {
        ++shows;
        // The base call does the real work; without it the object would never become active and
        // the visibility checks would mean nothing.
        ScreenController::Show();
    }
    void Hide() override {
        ++hides;
        ScreenController::Hide();
    }
    int shows = 0;
    int hides = 0;
};

class UIManagerTest : public SceneTest {
protected:
    void SetUp() override {
        // The screens start inactive, so a visible one was shown by the manager or by the test
        // itself.
        for (int i = 0; i < 4; ++i) {
            SceneObject& object = Create("Screen");
            object.SetActive(false);
            screens.push_back(&object.AddComponent<CountingScreen>());
        }
        manager = &Create("UI").AddComponent<UIManager>();
    }
    // Lists the open screens from bottom to top as plain pointers, so they can be compared with
    // the fixture's own.
    std::vector<ScreenController*> Open() const {
        std::vector<ScreenController*> open;
        for (const auto& screen : manager->OpenScreens()) {
            open.push_back(screen.Get());
        }
        return open;
    }
    bool Visible(int i) const { return screens[static_cast<size_t>(i)]->Object().ActiveSelf(); }

    std::vector<CountingScreen*> screens;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, SetScreenToTheTopHidesTheOthersWithoutShowingItAgain) {
    manager->PushScreen(screens[0]);
    manager->PushScreen(screens[1]);
    manager->SetScreen(screens[1]);
    EXPECT_EQ(Open(), std::vector<ScreenController*>{screens[1]});
    EXPECT_EQ(screens[1]->shows, 1);
    EXPECT_EQ(screens[1]->hides, 0);
    EXPECT_FALSE(Visible(0));
    EXPECT_TRUE(Visible(1));
}

TEST_F(UIManagerTest, SetScreenNoneHidesTheStackButNotWhatContentLeftVisible) {
    // Activated directly, so the manager never learns of this screen and must leave it alone.
    screens[3]->Object().SetActive(true);
    manager->PushScreen(screens[0]);
    manager->PushScreen(screens[1]);
    manager->HideAllScreens();
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(Visible(0));
    EXPECT_FALSE(Visible(1));
    EXPECT_TRUE(Visible(3));
    EXPECT_EQ(screens[3]->hides, 0);
}

TEST_F(UIManagerTest, PushingAnOpenScreenChangesNothing) {
    manager->PushScreen(screens[0]);
    manager->PushScreen(screens[1]);
    manager->PushScreen(screens[0]);
    EXPECT_EQ(Open(), (std::vector<ScreenController*>{screens[0], screens[1]}));
    EXPECT_EQ(screens[0]->shows, 1);
    EXPECT_TRUE(Visible(0));
}

TEST_F(UIManagerTest, PoppingClosesOnlyTheTop) {
    // Popping an empty stack is allowed and does nothing.
    manager->PopScreen();
    EXPECT_TRUE(Open().empty());
    manager->PushScreen(screens[0]);
    manager->PushScreen(screens[1]);
    // This screen is open but not on top, so the request is ignored.
    manager->PopScreenIfOnTop(screens[0]);
    EXPECT_EQ(Open().size(), 2u);
    manager->PopScreenIfOnTop(screens[1]);
    EXPECT_EQ(Open(), std::vector<ScreenController*>{screens[0]});
    EXPECT_FALSE(Visible(1));
    EXPECT_TRUE(Visible(0));
}

TEST_F(UIManagerTest, ADestroyedScreenInTheStackIsSkipped) {
    manager->PushScreen(screens[0]);
    manager->PushScreen(screens[1]);
    // The stack still has an entry for this screen when SetScreen walks it, so the manager has to
    // pass over it and still hide the one below.
    GetScene().Destroy(screens[1]->Object());
    manager->SetScreen(screens[2]);
    EXPECT_EQ(Open(), std::vector<ScreenController*>{screens[2]});
    EXPECT_FALSE(Visible(0));
    EXPECT_TRUE(Visible(2));
}

TEST_F(UIManagerTest, TheFirstManagerStaysTheInstance) {
    UIManager& second = Create("UI2").AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(engine), manager);
    EXPECT_NE(UIManager::Instance(engine), &second);
}

}  // namespace
}  // namespace tf::testing
