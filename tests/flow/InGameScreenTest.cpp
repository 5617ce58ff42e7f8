/*
 * Checks the texts the player reads about progress: the level label during play and the title of
 * the win screen. SceneWithLabel patches a label into the standard game scene and binds it to a
 * field of a screen. Tests then play games with EndGame and ResetGame and read the same label
 * after each round, since the game scene outlives its levels.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "flow/InGameScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIComponents.h"
#include "tests/flow/FlowScene.h"

namespace tf::testing {
namespace {

class InGameScreenTest : public FlowScene {
protected:
    // The label kind has to be registered after the base SetUp has prepared the library and before
    // a scene uses it.
    void SetUp() override {
        FlowScene::SetUp();
        RegisterUIComponents(Library().Components());
    }

    // The game scene of `levels` levels whose screen of `type` has a label child at `path`, set
    // as the screen's `field`.
    std::string SceneWithLabel(int levels, const std::string& type, const std::string& field,
                               const std::string& path) {
        std::string scene = GameScene(WriteLevels(levels));
        // Must match the text in GameScene character for character, spaces included. If it does
        // not, find returns npos and replace throws std::out_of_range.
        const std::string plain = R"({"type": ")" + type + R"("}]})";
        // Takes the last part of the path: "UI/InGame/Number" gives "Number".
        const std::string child = path.substr(path.rfind('/') + 1);
        scene.replace(scene.find(plain), plain.size(),
                      R"({"type": ")" + type + R"(", ")" + field + R"(": ")" + path +
                          R"("}], "children": [{"name": ")" + child +
                          R"(", "components": [{"type": "Label"}]}]})");
        return scene;
    }
};

TEST_F(InGameScreenTest, ShowsTheNumberOfTheLevelBeingPlayed) {
    const std::string scene = SceneWithLabel(3, "InGameScreen", "levelLabel", "UI/InGame/Number");
    store->SetString(Persistence::Key, R"({"currentLevel":1})");
    Load(scene);
    const Label& label =
        *GetScene().FindObject("Game")->FindChild("UI/InGame/Number")->FindComponent<Label>();
    EXPECT_TRUE(Shown("InGame"));
    EXPECT_EQ(label.text, "Level 2 / 3");

    // Three wins move the counter from 1 to 2, 3 and 4. With three levels the last two are past
    // the list, so their numbering restarts as bonus levels.
    for (const char* shown : {"Level 3 / 3", "Bonus 1", "Bonus 2"}) {
        Manager().EndGame(true);
        // Steps just past the two seconds EndGame waits when it is given no task.
        StepSeconds(2.05, Time::FixedStep);
        ASSERT_TRUE(Shown("Win"));
        Manager().ResetGame();
        EXPECT_EQ(label.text, shown);
    }
}

TEST_F(InGameScreenTest, LevelTextNamesTheListedLevelsAndNumbersTheRepeats) {
    // Below the count the text shows counter + 1. From the count on it shows counter - count + 1,
    // so 14 of 10 is Bonus 5. A count of 0 drops the total.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 10, "Level 1 / 10"}, {2, 10, "Level 3 / 10"}, {9, 10, "Level 10 / 10"},
        {10, 10, "Bonus 1"},     {14, 10, "Bonus 5"},     {0, 0, "Level 1"}};
    for (const auto& [counter, count, text] : cases) {
        EXPECT_EQ(InGameScreen::LevelText(counter, count), text) << counter << " of " << count;
    }
}

// Winning the last listed level says so; a repeat after it is one more level complete.
TEST_F(InGameScreenTest, TheWinAfterTheLastListedLevelSaysEveryLevelIsDone) {
    const std::string scene = SceneWithLabel(2, "WinScreen", "titleLabel", "UI/Win/Title");
    Load(scene);
    const Label& title =
        *GetScene().FindObject("Game")->FindChild("UI/Win/Title")->FindComponent<Label>();
    // With two levels the wins happen at counters 0, 1 and 2, and just the middle one finishes the
    // list.
    for (const char* shown : {"Level complete!", "Every level done!", "Level complete!"}) {
        Manager().EndGame(true, Task::Completed());
        ASSERT_TRUE(Shown("Win"));
        EXPECT_EQ(title.text, shown);
        Manager().ResetGame();
    }
}

TEST_F(InGameScreenTest, ALevelNameReplacesTheNumber) {
    const std::string scene = SceneWithLabel(3, "InGameScreen", "levelLabel", "UI/InGame/Number");
    Load(scene);
    InGameScreen& screen = *GetScene().FindComponentOfType<InGameScreen>(true);
    const Label& label = *screen.levelLabel;
    EXPECT_EQ(label.text, "Level 1 / 3");
    screen.levelName = "level05.json";
    // A loss keeps the counter, so the number would read "Level 1 / 3" again; the changed label
    // can come from levelName alone.
    Manager().EndGame(false);
    StepSeconds(2.05, Time::FixedStep);
    ASSERT_TRUE(Shown("Lose"));
    Manager().ResetGame();
    EXPECT_EQ(label.text, "level05.json");
}

}  // namespace
}  // namespace tf::testing
