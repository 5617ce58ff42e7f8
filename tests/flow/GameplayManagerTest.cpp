/*
 * Plays games through GameplayManager and checks which level is picked, when an outcome counts and
 * what is saved. Progress runs in a loop: the stored text becomes the engine's counter at load,
 * the counter picks a level template, EndGame waits for a task, shows the win or lose screen and
 * saves, and ResetGame plays the level the counter then names. The store must therefore be filled
 * before Load, whose first frame already starts a level. Passing Task::Completed() to EndGame lets
 * a test check the result without stepping frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/GameplayManager.h"
#include "flow/InGameScreen.h"
#include "flow/Persistence.h"
#include "flow/UIManager.h"
#include "platform/async/TaskCompletionSource.h"
#include "tests/flow/FlowScene.h"
#include "tests/support/LocatedAt.h"

namespace tf::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;

using GameplayManagerTest = FlowScene;

TEST_F(GameplayManagerTest, CountersPastTheEndCycleThroughTheLastHalf) {
    struct Case {
        int templates;
        int counter;
        const char* level;
    };
    // A counter below the template count is used as it is. From there on the last half repeats:
    // with 10 templates, 23 is 13 past the end, 13 mod 5 is 3, so Level5 + 3 gives Level8. With 7
    // templates the repeating part is Level4 to Level6, so 10 lands on Level4 again. A negative
    // counter plays Level0.
    const Case cases[] = {{10, 0, "Level0"},  {10, 9, "Level9"},  {10, 10, "Level5"},
                          {10, 12, "Level7"}, {10, 15, "Level5"}, {10, 23, "Level8"},
                          {7, 7, "Level4"},   {7, 9, "Level6"},   {7, 10, "Level4"},
                          {1, 0, "Level0"},   {1, 5, "Level0"},   {2, 7, "Level1"},
                          {10, -3, "Level0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templates) + " templates, counter " +
                     std::to_string(c.counter));
        // Each round rewrites the same level and scene paths with another template count, so the
        // scene and the templates of the round before must go first.
        engine.UnloadScene();
        Library().ForgetTemplates();
        Load(GameScene(WriteLevels(c.templates)));
        // Load has already started a level, so this call replaces a live one. That is why the
        // copies are counted one frame later.
        Manager().LoadLevel(c.counter);
        EXPECT_EQ(LevelName(), c.level);
        // Exactly one level copy lives once the old one is gone.
        Steps(1);
        int copies = 0;
        for (SceneObject* root : GetScene().Roots()) {
            // rfind with start 0 can match just at the front of the name, which makes it a prefix
            // test.
            copies += root->Name().rfind("Level", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(copies, 1);
    }
}

TEST_F(GameplayManagerTest, NoLevelTemplatesFailsTheSceneNamingTheField) {
    Write("scenes/game.json", GameScene("[]"));
    auto loaded = Library().LoadScene("scenes/game.json");
    ASSERT_FALSE(loaded.Ok());
    // ElementsAre with one matcher also demands that the empty list causes a single error, with no
    // follow-up errors from other fields.
    EXPECT_THAT(loaded.Errors(),
                ElementsAre(LocatedAt("scenes/game.json", "Game/Manager", "levelsTemplates")));
    EXPECT_TRUE(GetScene().FindObject("Game") == nullptr);
}

// Every side of a dig circle costs memory and time in each cut: 2^31 of them took 17 GB.
TEST_F(GameplayManagerTest, DigCircleResolutionIsBoundedWhereContentSetsIt) {
    // Both limits are tested from either side: 3 and 1024 load, 2 and 1025 do not.
    const std::pair<int, bool> cases[] = {{3, true},   {1024, true},  {2, false},
                                          {-1, false}, {1025, false}, {2147483647, false}};
    const std::string levels = WriteLevels(2);
    for (const auto& [sides, accepted] : cases) {
        SCOPED_TRACE(sides);
        const std::string file = "scenes/sides" + std::to_string(sides) + ".json";
        // The extra field starts with a comma because GameScene appends it straight after the
        // levelsTemplates array.
        Write(file, GameScene(levels, R"(, "digCircleResolution": )" + std::to_string(sides)));
        auto loaded = Library().LoadScene(file);
        ASSERT_EQ(loaded.Ok(), accepted);
        if (accepted) {
            // Searching below the root that was just loaded ties the check to this round's scene,
            // which GameplayManager::Instance would not show.
            const auto* manager = loaded.Value()->FindComponentInDescendants<GameplayManager>();
            ASSERT_NE(manager, nullptr);
            EXPECT_EQ(manager->DigCircleResolution(), sides);
            continue;
        }
        EXPECT_THAT(loaded.Errors(),
                    ElementsAre(AllOf(LocatedAt(file, "Game/Manager", "digCircleResolution"),
                                      HasMessage("expected a dig circle of 3 to 1024 sides, got " +
                                                 std::to_string(sides)))));
    }
}

TEST_F(GameplayManagerTest, StoredCounterSelectsTheLevelAndAWinAdvancesIt) {
    // Counter 12 with 10 templates is two past the end, so it plays Level5 + 2. The win saves 13,
    // which plays Level8.
    store->SetString("persistence", R"({"currentLevel":12})");
    Load(GameScene(WriteLevels(10)));
    EXPECT_EQ(LevelName(), "Level7");
    EXPECT_TRUE(Manager().Running());
    EXPECT_TRUE(Shown("InGame"));
    // Content left the main screen visible; the manager never opened it, so it stays.
    EXPECT_TRUE(Shown("Main"));

    Manager().EndGame(true, Task::Completed());
    EXPECT_EQ(Stored(), R"({"currentLevel":13})");
    Manager().ResetGame();
    EXPECT_EQ(LevelName(), "Level8");
}

// Two games in one process (tests, fuzzing): each engine has its own managers, its own store
// and its own level counter, and a win in one moves nothing in the other.
TEST_F(GameplayManagerTest, TwoEnginesInOneProcessKeepTheirOwnProgress) {
    store->SetString("persistence", R"({"currentLevel":2})");
    const std::string scene = GameScene(WriteLevels(4));
    Load(scene);
    TempDir otherDir;
    // Declared before the engine that is given its address, so it is destroyed after that engine.
    Preferences otherStore(otherDir.Path());
    Engine other;
    Prepare(other);
    // The second engine reads the same content folder, set by Prepare, but needs its own store
    // before its first frame reads the counter. That store is empty, hence Level0 there and Level2
    // here.
    Persistence::SetStore(other, &otherStore);
    ASSERT_TRUE(other.System<ContentLibrary>().LoadScene("scenes/game.json").Ok());
    other.Step(Time::FixedStep);

    GameplayManager* second = GameplayManager::Instance(other);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, &Manager());
    ASSERT_NE(UIManager::Instance(other), nullptr);
    EXPECT_NE(UIManager::Instance(other), &Screens());
    EXPECT_EQ(LevelName(), "Level2");
    EXPECT_EQ(second->CurrentLevel()->Name(), "Level0");

    Manager().EndGame(true, Task::Completed());
    EXPECT_EQ(Persistence::CurrentLevel(engine), 3);
    EXPECT_EQ(Persistence::CurrentLevel(other), 0);
    EXPECT_EQ(otherStore.GetString(Persistence::Key), "");
    EXPECT_TRUE(Shown("Win"));
    EXPECT_TRUE(second->Running()) << "the other game plays on";
    EXPECT_TRUE(UIManager::Instance(other)->inGameScreen->Object().ActiveSelf());

    second->EndGame(true, Task::Completed());
    EXPECT_EQ(Persistence::CurrentLevel(other), 1);
    EXPECT_EQ(otherStore.GetString(Persistence::Key), R"({"currentLevel":1})");
    EXPECT_EQ(Stored(), R"({"currentLevel":3})");
    other.GetScene().DestroyEverything();
}

TEST_F(GameplayManagerTest, FirstSaveWithNoStoredEntry) {
    for (const bool victory : {false, true}) {
        SCOPED_TRACE(victory ? "win" : "loss");
        engine.UnloadScene();
        store->DeleteAll();
        Library().ForgetTemplates();
        // Leaves a counter of 7 in the engine while the store is empty. Level0 after the load
        // shows that the missing entry resets the counter instead of letting the old value
        // through.
        Persistence::SetCurrentLevel(engine, 7);
        Load(GameScene(WriteLevels(3)));
        EXPECT_EQ(LevelName(), "Level0");
        // A completed task goes straight on: screen and save happen inside the call.
        Manager().EndGame(victory, Task::Completed());
        // A loss saves too, with the counter unchanged, so an entry exists after the first game
        // whatever its outcome.
        EXPECT_EQ(Stored(), victory ? R"({"currentLevel":1})" : R"({"currentLevel":0})");
        EXPECT_EQ(Shown("Win"), victory);
        EXPECT_EQ(Shown("Lose"), !victory);
        EXPECT_FALSE(Shown("InGame"));
        EXPECT_FALSE(Manager().Running());
    }
}

TEST_F(GameplayManagerTest, MalformedStoredProgressIsLoggedAndReplacedAtTheNextSave) {
    store->SetString("persistence", "{\"currentLevel\":");
    Load(GameScene(WriteLevels(3)));
    EXPECT_EQ(LevelName(), "Level0");
    // The error names the key and quotes the broken text, and it is logged once although the
    // counter is used several times during the load.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"persistence\""), 1);
    EXPECT_TRUE(log.Contains("{\"currentLevel\":"));
    // Nothing is overwritten until the game ends.
    EXPECT_EQ(Stored(), "{\"currentLevel\":");
    Manager().EndGame(true, Task::Completed());
    EXPECT_EQ(Stored(), R"({"currentLevel":1})");
}

TEST_F(GameplayManagerTest, ForcedLevelSetsTheCounterFromTheNextLoadOn) {
    // The level is chosen before the forced value is written, so the first game still plays Level0
    // while the counter already reads 4. The win then saves 5, ResetGame plays Level5, and that
    // load sets the counter back to 4.
    Load(GameScene(WriteLevels(10), R"(, "forceLevel": 4)"));
    EXPECT_EQ(LevelName(), "Level0");
    EXPECT_EQ(Persistence::CurrentLevel(engine), 4);
    Manager().EndGame(true, Task::Completed());
    EXPECT_EQ(Stored(), R"({"currentLevel":5})");
    Manager().ResetGame();
    EXPECT_EQ(LevelName(), "Level5");
    EXPECT_EQ(Persistence::CurrentLevel(engine), 4);
}

TEST_F(GameplayManagerTest, OnlyTheFirstOutcomeOfAGameCounts) {
    Load(GameScene(WriteLevels(3)));
    TaskCompletionSource pending;
    Manager().EndGame(true, pending.GetTask());
    // The first call has claimed the outcome although its task is still pending, so this loss is
    // dropped even though its own task is complete.
    Manager().EndGame(false, Task::Completed());
    EXPECT_FALSE(Shown("Lose"));
    EXPECT_EQ(Stored(), "");
    // The waiting EndGame resumes inside SetResult: the screen and the save are checked with no
    // frame in between.
    pending.SetResult();
    EXPECT_TRUE(Shown("Win"));
    EXPECT_EQ(Stored(), R"({"currentLevel":1})");
}

TEST_F(GameplayManagerTest, TheDefaultWaitIsTwoScaledSecondsAndStopsWithTime) {
    Load(GameScene(WriteLevels(3)));
    Manager().EndGame(false);
    // The wait adds up scaled time: 1.9 s, then nothing during 5 s at scale 0, then 0.15 s, which
    // makes 2.05 s and passes the 2 s limit.
    StepSeconds(1.9);
    EXPECT_FALSE(Shown("Lose"));
    engine.GetTime().SetTimeScale(0.0f);
    StepSeconds(5.0);
    EXPECT_FALSE(Shown("Lose"));
    engine.GetTime().SetTimeScale(1.0f);
    StepSeconds(0.15);
    EXPECT_TRUE(Shown("Lose"));
    EXPECT_EQ(Stored(), R"({"currentLevel":0})");
}

TEST_F(GameplayManagerTest, AFailedEndAnimationIsLoggedAndStoresNothing) {
    Load(GameScene(WriteLevels(3)));
    // The failure stops EndGame before the screen, the counter and the save, so a win whose
    // animation breaks does not advance the player.
    Manager().EndGame(true, Task::Faulted(std::make_exception_ptr(std::runtime_error("boom"))));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_FALSE(Shown("Win"));
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Persistence::CurrentLevel(engine), 0);
}

TEST_F(GameplayManagerTest, StartWhileRunningChangesNothing) {
    Load(GameScene(WriteLevels(3)));
    SceneObject& camera = *GetScene().FindObject("Game")->FindChild("Camera");
    // The tilt and the cleared tick count are probes: a real game start would straighten the
    // camera, as the next test shows, so an unchanged tilt proves that StartGame returned early.
    camera.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
    Haptics::ResetCount();
    StepSeconds(0.1);
    Manager().StartGame();
    EXPECT_NEAR(camera.GetTransform().EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(Haptics::TickCount(), 0);
}

TEST_F(GameplayManagerTest, GameStartRestoresTheFirstFrameCameraAndSwitchesTheJoystickOff) {
    Load(GameScene(WriteLevels(3)));
    SceneObject& camera = *GetScene().FindObject("Game")->FindChild("Camera");
    SceneObject& joystick = *GetScene().FindObject("Game")->FindChild("Input/Joystick");
    EXPECT_EQ(Manager().cameraOffset, Vec3(0.0f, 0.0f, -10.0f));
    // Both the camera and the joystick are moved out of their starting state during play, since
    // otherwise the checks after ResetGame would pass even if it restored nothing.
    camera.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
    joystick.SetActive(true);
    Manager().EndGame(false, Task::Completed());
    Manager().ResetGame();
    EXPECT_NEAR(glm::length(camera.GetTransform().EulerAngles()), 0.0f, 1e-3f);
    EXPECT_FALSE(joystick.ActiveSelf());
    EXPECT_TRUE(Manager().Running());
}

}  // namespace
}  // namespace tf::testing
