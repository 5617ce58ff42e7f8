/*
 * Plays a small level through the real UI to check when the game stands still and what sets it
 * going: the freeze before the first press, the pause overlay, restarts and the keys. The helpers
 * write a scene as JSON, load it and step the engine; input goes in through the UI event system's
 * queue, and a step then delivers it. Whether the game is held is read from the fixed step count,
 * which stops growing under a hold, and whether a press dug is read by comparing ground polygons
 * taken before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/GameplayManager.h"
#include "flow/LoseScreen.h"
#include "flow/ReadyPrompt.h"
#include "ground/PolygonIntersection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponents.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/flow/FlowScene.h"
#include "tests/support/CameraAndManagerJson.h"
#include "tests/support/GroundJson.h"
#include "tests/support/LocatedAt.h"

namespace tf::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;

// A slab with the character on it and a pulsing droplet resting in a pocket, a goal below.
const std::string Level =
    R"("children": [)" +
    GroundJson("-4, -4", "8, 4", {}, R"({"name": "Pocket", "position": [6, 2, 0], "components": [
     {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "Hole"}]})") +
    R"(,
  {"name": "Hint", "components": [{"type": "LevelHint", "text": "Mind the drop"}]},
  {"name": "Character", "position": [0, 0.35, 0],
   "components": [{"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.3},
                  {"type": "MainCharacter"}]},
  {"name": "Drop", "position": [2, -1.6, 0],
   "components": [{"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.1},
                  {"type": "Liquid", "minPeriod": 0.2, "maxPeriod": 0.3}]},
  {"name": "Goal", "position": [0, -5, 0],
   "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}, {"type": "Goal"}]}])";

// Builds the JSON for a centred button of 300 by 100 whose click calls the method on the target
// object. The arguments are pasted in unescaped, so they must not contain quotes or backslashes.
// Resume at y 100 and Restart at y -100 lie 200 apart, which leaves a gap of 100 between them.
std::string Button(const std::string& name, int y, const std::string& target,
                   const std::string& method) {
    return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
       "size": [300, 100], "anchoredPosition": [0, )" +
           std::to_string(y) + R"(]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": ")" +
           target + R"(", "method": ")" + method + R"("}]}]})";
}

// The game scene with a real UI: the touch surface under the screens, a pause button on the
// in-game screen, the pause overlay with its two buttons, and the game's keys.
std::string Scene(const std::string& levels) {
    // Anchors at opposite corners with no extra size stretch an element over its whole parent. The
    // touch surface and the press blockers need this to receive presses everywhere.
    const std::string full =
        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]})";
    // The UI canvas sorts above the input canvas, so its buttons and blockers get a press before
    // the digging surface does. The screens start inactive and are opened by the game. Object
    // names here double as paths, both in the component fields and in the tests' Find calls, so
    // renaming one means changing all of them.
    return R"({"name": "Game", "children": [)" +
           CameraAndManagerJson(
               R"(, "orthographicSize": 8)", "Input/Surface",
               R"("digRadius": 0.5, "readyPrompt": "UI/InGame/Ready", "levelsTemplates": )" +
                   levels) +
           R"(,
      {"name": "Input", "components": [{"type": "Canvas", "sortOrder": 0}], "children": [
        {"name": "Surface", "components": [)" +
           full + R"(, {"type": "Image", "colour": [0, 0, 0, 0]},
           {"type": "InputHandler"}]}]},
      {"name": "UI", "components": [{"type": "Canvas", "sortOrder": 1},
         {"type": "UIManager", "mainScreen": "UI/Main", "inGameScreen": "UI/InGame",
          "winScreen": "UI/Win", "loseScreen": "UI/Lose", "pauseScreen": "UI/Pause"},
         {"type": "KeyCommands"}],
       "children": [
         {"name": "Main", "active": false, "components": [{"type": "MainScreen"}]},
         {"name": "InGame", "active": false, "components": [)" +
           full + R"(, {"type": "InGameScreen"}], "children": [)" +
           Button("PauseButton", 560, "UI", "ShowPauseScreen") + R"(,
           {"name": "Ready", "active": false, "components": [
             {"type": "ReadyPrompt", "promptLabel": "UI/InGame/Ready/Prompt",
              "hintLabel": "UI/InGame/Ready/Hint"}],
            "children": [{"name": "Prompt", "components": [{"type": "Label"}]},
                         {"name": "Hint", "components": [{"type": "Label"}]}]}]},
         {"name": "Win", "active": false, "components": [{"type": "WinScreen"}]},
         {"name": "Lose", "active": false, "components": [)" +
           full + R"(, {"type": "PressBlocker"}, {"type": "LoseScreen"}],
          "children": [)" +
           Button("Continue", 0, "UI/Lose", "OnContinueButtonClicked") + R"(]},
         {"name": "Pause", "active": false, "components": [)" +
           full + R"(, {"type": "Image"}, {"type": "PressBlocker"},
            {"type": "PauseScreen", "focusedButton": "UI/Pause/Resume"}],
          "children": [)" +
           Button("Resume", 100, "UI/Pause", "OnResumeButtonClicked") + "," +
           Button("Restart", -100, "UI/Pause", "OnRestartButtonClicked") + "]}]}]}";
}

class ReadyAndPauseTest : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        // The scene names UI component kinds, so they have to be registered before Start loads it.
        RegisterUIComponents(Library().Components());
    }
    // Loads the game as a window run for a player would (`freeze`), or as a replay.
    void Start(bool freeze) {
        Write("scenes/game.json", Scene(WriteLevels(2, Level)));
        auto loaded = Library().LoadScene("scenes/game.json");
        ASSERT_TRUE(loaded.Ok()) << Describe(loaded.Errors());
        // The manager exists only once the scene is loaded, and the choice must be made before the
        // first step so that the first frame already follows it.
        Manager().SetReadyFreeze(freeze);
        engine.Step(Time::FixedStep);
    }
    // The path starts below "Game" and must exist, because the result is dereferenced without a
    // check. Inactive objects are found too, which lets tests ask whether a closed screen is
    // closed.
    SceneObject& Find(const std::string& path) {
        return *GetScene().FindObject("Game")->FindChild(path);
    }
    // Looks up the current level on every call, so after a restart it returns the new level's
    // object.
    SceneObject& InLevel(const char* name) { return *Manager().CurrentLevel()->FindChild(name); }
    Vec2 ScreenOf(Vec2 world) {
        const Camera& camera = *GetScene().FindComponentOfType<Camera>();
        return Vec2(camera.WorldToScreenPoint(Vec3(world, 0.0f)));
    }
    // Aims at the middle of the element's rectangle and converts it with the canvas it sits under.
    // A rectangle from (10, 20) with size (300, 100) gives the canvas point (160, 70).
    Vec2 ScreenOf(const std::string& uiPath) {
        SceneObject& object = Find(uiPath);
        const UIRect rect = RectTransform::RectOf(object);
        return object.FindComponentInAncestors<Canvas>()->CanvasToScreen(rect.min +
                                                                         rect.size * 0.5f);
    }
    // Queues press and release together without stepping, so a caller can look at the state
    // between the queueing and the frame that handles it.
    void Tap(Vec2 screen) {
        UIEventSystem& events = engine.System<UIEventSystem>();
        events.QueuePointer(UIEventSystem::PointerKind::Down, screen);
        events.QueuePointer(UIEventSystem::PointerKind::Up, screen);
    }
    // Queues without a step, which lets a test put two keys into the same frame.
    void Key(UIEventSystem::Key key) { engine.System<UIEventSystem>().QueueKey(key); }
    // The key, and the frame that takes it.
    void PressKey(UIEventSystem::Key key) {
        Key(key);
        Steps(1);
    }
    // Returns a copy, so a result kept from before a dig can be compared with the ground
    // afterwards.
    RingSet Ground() { return Manager().DigPolygon()->Polygons(); }
};

TEST_F(ReadyAndPauseTest, AWindowGameStandsStillUntilTheFirstPressOnTheGround) {
    Start(true);
    const Vec3 character = InLevel("Character").GetTransform().Position();
    const Vec3 drop = InLevel("Drop").GetTransform().LocalScale();
    // Start has already taken one step, so the count is compared with this baseline rather than
    // with zero.
    const long steps = engine.GetTime().FixedStepCount();
    Steps(120);
    EXPECT_TRUE(Manager().WaitingForFirstPress());
    EXPECT_EQ(engine.GetTime().FixedStepCount(), steps);
    EXPECT_EQ(InLevel("Character").GetTransform().Position(), character);
    // The drop pulses with a period of 0.2 to 0.3, so an unchanged scale shows that the freeze
    // also stops motion driven by components, not just falling bodies.
    EXPECT_EQ(InLevel("Drop").GetTransform().LocalScale(), drop);
    EXPECT_TRUE(Find("UI/InGame/Ready").ActiveSelf());
    EXPECT_EQ(Find("UI/InGame/Ready/Prompt").FindComponent<Label>()->text, "Drag to dig");
    EXPECT_EQ(Find("UI/InGame/Ready/Hint").FindComponent<Label>()->text, "Mind the drop");

    // A press on a button is not a press on the ground: the overlay opens, still frozen.
    Tap(ScreenOf(std::string("UI/InGame/PauseButton")));
    Steps(2);
    EXPECT_TRUE(Manager().WaitingForFirstPress());
    // Closing the overlay lifts only its own hold; the wait for the first press goes on
    // underneath.
    PressKey(UIEventSystem::Key::Cancel);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());

    // The press wakes the game as it is queued, so its own frame already runs the physics.
    const RingSet before = Ground();
    // The point (0, -1) lies inside the slab, whose top is at y 0, so the press both wakes the
    // game and digs.
    Tap(ScreenOf(Vec2(0.0f, -1.0f)));
    EXPECT_FALSE(Manager().WaitingForFirstPress());
    Steps(1);
    EXPECT_EQ(engine.GetTime().FixedStepCount(), steps + 1);
    EXPECT_NE(Ground(), before);
    EXPECT_FALSE(Find("UI/InGame/Ready").ActiveSelf());
    Steps(30);
    EXPECT_NE(InLevel("Drop").GetTransform().LocalScale(), drop);
}

TEST_F(ReadyAndPauseTest, AHintIsOneLine) {
    // In a raw string the \n stays a backslash and an n; the JSON parser is what turns it into the
    // line break being refused.
    Write("scenes/hint.json",
          R"({"name": "Level", "components": [{"type": "LevelHint", "text": "one\ntwo"}]})");
    auto loaded = Library().LoadScene("scenes/hint.json");
    ASSERT_FALSE(loaded.Ok());
    // ElementsAre with one matcher also demands that this is the only error.
    EXPECT_THAT(loaded.Errors(),
                ElementsAre(AllOf(LocatedAt("scenes/hint.json", "Level", "text"),
                                  HasMessage("a hint is one line; this one has a line break"))));
}

TEST_F(ReadyAndPauseTest, AReplayedOrDemoGameStartsAtOnce) {
    Start(false);
    Steps(10);
    EXPECT_FALSE(Manager().WaitingForFirstPress());
    // At least ten, since the step inside Start may count as well.
    EXPECT_GE(engine.GetTime().FixedStepCount(), 10);
    EXPECT_FALSE(Find("UI/InGame/Ready").ActiveSelf());
}

TEST_F(ReadyAndPauseTest, ThePauseOverlayHoldsTheGameAndItsPressesNeverDig) {
    Start(false);
    Steps(5);
    Tap(ScreenOf(std::string("UI/InGame/PauseButton")));
    Steps(1);
    ASSERT_TRUE(Find("UI/Pause").ActiveSelf());
    const long steps = engine.GetTime().FixedStepCount();
    // Beside the overlay's buttons, over the ground.
    const RingSet before = Ground();
    // The point (3, -1) is inside the slab, so the press would change the polygons if the overlay
    // let it through.
    Tap(ScreenOf(Vec2(3.0f, -1.0f)));
    Steps(60);
    EXPECT_EQ(engine.GetTime().FixedStepCount(), steps);
    EXPECT_EQ(Ground(), before);

    // The tuning panel closing writes the time scale back to 1: the overlay still holds.
    engine.GetTime().SetTimeScale(1.0f);
    Steps(10);
    EXPECT_EQ(engine.GetTime().FixedStepCount(), steps);

    Tap(ScreenOf(std::string("UI/Pause/Resume")));
    Steps(10);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());
    EXPECT_GT(engine.GetTime().FixedStepCount(), steps);
    EXPECT_TRUE(Find("UI/InGame").ActiveSelf());

    // Escape opens it and Enter presses its focused button, Resume.
    PressKey(UIEventSystem::Key::Cancel);
    EXPECT_TRUE(Find("UI/Pause").ActiveSelf());
    PressKey(UIEventSystem::Key::Submit);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());
    // No hold of any name may be left behind, or the game would stay frozen with no screen to
    // explain it.
    EXPECT_FALSE(engine.GetTime().AnyHeld());
}

TEST_F(ReadyAndPauseTest, RestartFromTheOverlayOrTheKeyLoadsTheLevelAfresh) {
    Start(true);
    // The game starts frozen here, so this press is needed to set it running, and it also leaves a
    // hole that a fresh level must not have.
    Tap(ScreenOf(Vec2(0.0f, -1.0f)));
    Steps(20);
    const RingSet dug = Ground();
    // Kept only to compare addresses; the restart replaces this level, so the pointer must not be
    // dereferenced afterwards.
    SceneObject* first = Manager().CurrentLevel().Get();

    Tap(ScreenOf(std::string("UI/InGame/PauseButton")));
    Steps(1);
    Tap(ScreenOf(std::string("UI/Pause/Restart")));
    Steps(1);
    EXPECT_NE(Manager().CurrentLevel().Get(), first);
    EXPECT_NE(Ground(), dug);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());
    EXPECT_TRUE(Find("UI/InGame").ActiveSelf());
    EXPECT_TRUE(Manager().Running());
    // The level waits for its first press again; only the ready hold is left.
    EXPECT_TRUE(Manager().WaitingForFirstPress());
    EXPECT_FALSE(engine.GetTime().Held("pause"));

    SceneObject* second = Manager().CurrentLevel().Get();
    // The key works even while the new level is still waiting for its first press.
    PressKey(UIEventSystem::Key::Restart);
    EXPECT_NE(Manager().CurrentLevel().Get(), second);
}

// Between an accepted outcome and its screen, a restart would let that screen open over the new
// level: neither R nor the overlay restarts then.
TEST_F(ReadyAndPauseTest, NoRestartWhileAGamesEndIsOnItsWayToItsScreen) {
    Start(false);
    // The win is accepted here, but its screen opens only after a delay, and that gap is what the
    // two keys below are aimed at.
    Manager().EndGame(true);
    SceneObject* level = Manager().CurrentLevel().Get();
    Key(UIEventSystem::Key::Restart);
    Key(UIEventSystem::Key::Cancel);
    Steps(1);
    EXPECT_EQ(Manager().CurrentLevel().Get(), level);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());
    // Just over two seconds of fixed steps, enough to outlast the delay before the win screen.
    StepSeconds(2.05, Time::FixedStep);
    ASSERT_TRUE(Find("UI/Win").ActiveSelf());
    // On the end screen R does what its button does.
    PressKey(UIEventSystem::Key::Restart);
    EXPECT_NE(Manager().CurrentLevel().Get(), level);
    EXPECT_TRUE(Manager().Running());
    // The win moved the counter from 0 to 1, and the key on the end screen goes on from there.
    EXPECT_EQ(Persistence::CurrentLevel(engine), 1);
}

TEST_F(ReadyAndPauseTest, EnterPressesTheOnlyButtonOfAnEndScreenButNothingDuringPlay) {
    Start(false);
    PressKey(UIEventSystem::Key::Submit);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());
    // An already completed task leaves nothing to wait for, so the lose screen is open on return,
    // without a step.
    Manager().EndGame(false, Task::Completed(), EndReason::WalkerCaughtCharacter);
    ASSERT_TRUE(Find("UI/Lose").ActiveSelf());
    // No pausing an end screen.
    PressKey(UIEventSystem::Key::Cancel);
    EXPECT_FALSE(Find("UI/Pause").ActiveSelf());
    // The lose screen names no focused button, unlike the pause screen; Enter falls to its single
    // button, Continue, which starts the game again.
    PressKey(UIEventSystem::Key::Submit);
    EXPECT_FALSE(Find("UI/Lose").ActiveSelf());
    EXPECT_TRUE(Manager().Running());
}

}  // namespace
}  // namespace tf::testing
