#include <gtest/gtest.h>

#include "flow/InGameScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIComponents.h"
#include "tests/flow/FlowScene.h"

namespace tf::testing {
namespace {

class InGameScreenTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        RegisterUIComponents(Library().Components());
    }
};

TEST_F(InGameScreenTest, ShowsTheNumberOfTheLevelBeingPlayed) {
    std::string scene = GameScene(WriteLevels(3));
    const std::string plain = R"({"type": "InGameScreen"}]})";
    scene.replace(scene.find(plain), plain.size(),
                  R"({"type": "InGameScreen", "levelLabel": "UI/InGame/Number"}],
                      "children": [{"name": "Number", "components": [{"type": "Label"}]}]})");
    store->SetString(Persistence::Key, R"({"currentLevel":1})");
    Load(scene);
    const Label& label =
        *GetScene().FindObject("Game")->FindChild("UI/InGame/Number")->FindComponent<Label>();
    EXPECT_TRUE(Shown("InGame"));
    EXPECT_EQ(label.text, "Level 2");

    Manager().EndGame(true);
    StepSeconds(2.05, Time::FixedStep);
    ASSERT_TRUE(Shown("Win"));
    Manager().ResetGame();
    EXPECT_EQ(label.text, "Level 3");
}

TEST_F(InGameScreenTest, ALevelNameReplacesTheNumber) {
    std::string scene = GameScene(WriteLevels(3));
    const std::string plain = R"({"type": "InGameScreen"}]})";
    scene.replace(scene.find(plain), plain.size(),
                  R"({"type": "InGameScreen", "levelLabel": "UI/InGame/Number"}],
                      "children": [{"name": "Number", "components": [{"type": "Label"}]}]})");
    Load(scene);
    InGameScreen& screen = *GetScene().FindComponentOfType<InGameScreen>(true);
    const Label& label = *screen.levelLabel;
    EXPECT_EQ(label.text, "Level 1");
    screen.levelName = "level05.json";
    Manager().EndGame(false);
    StepSeconds(2.05, Time::FixedStep);
    ASSERT_TRUE(Shown("Lose"));
    Manager().ResetGame();
    EXPECT_EQ(label.text, "level05.json");
}

}  // namespace
}  // namespace tf::testing
