/*
 * Checks the arrow that points from the in-game screen to a goal outside the camera's view.
 * Loading a level fires the manager's levelLoaded event, which content wires to the marker's
 * FindGoal; the marker then tracks that level's goal and shows or hides its arrow as the camera
 * moves. Tests write levels with Level, pass the list to Play, and may use marker and arrow after
 * that. The last cases cover presses that land on the arrow, a listener that throws and a level
 * with no goal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "flow/Goal.h"
#include "flow/GoalMarker.h"
#include "flow/MainCharacter.h"
#include "platform/ui/Arrow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponents.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/flow/FlowScene.h"
#include "tests/support/CameraAndManagerJson.h"
#include "tests/support/GroundJson.h"

namespace tf::testing {
namespace {

// A listener of the level-load event that fails.
class FailingListener final : public Behaviour {
public:
    // Lists Fail under its name so that content can bind an event to it with "method": "Fail". The
    // table is built on the first call and shared by later ones.
    static const FieldTable& Fields() {
        static const FieldTable table =
            FieldTable::Of<FailingListener>(Method("Fail", &FailingListener::Fail));
        return table;
    }
    // The message matters: the test expects it in the log behind the name of the field whose
    // listener failed.
    void Fail() { throw std::runtime_error("the listener broke"); }
};

// The game scene with the marker on the in-game screen, told about every level load. The camera
// follows the level's character; its view is 10 units tall and 5.625 wide.
std::string MarkerScene(const std::string& levels) {
    // The touch surface has its own canvas with sortOrder -1, behind the UI canvas, so a press on
    // the marker meets the PressBlocker first and other presses can fall through. The surface
    // stretches over its whole canvas (anchors 0 to 1 with size 0), and its image has alpha 0, so
    // it takes presses without being drawn.
    return R"({"name": "Game", "children": [)" +
           CameraAndManagerJson({}, "Input/Surface", R"("levelsTemplates": )" + levels + R"(,
        "levelLoaded": [{"target": "UI/InGame/Marker", "method": "FindGoal"}])") +
           R"(,
      {"name": "UI", "components": [{"type": "Canvas"}, {"type": "UIManager",
         "mainScreen": "UI/Main", "inGameScreen": "UI/InGame", "winScreen": "UI/Win",
         "loseScreen": "UI/Lose"}],
       "children": [
         {"name": "Main", "components": [{"type": "MainScreen"}]},
         {"name": "InGame", "active": false, "components": [{"type": "InGameScreen"}],
          "children": [{"name": "Marker", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "size": [100, 100]},
            {"type": "Arrow"}, {"type": "PressBlocker"},
            {"type": "GoalMarker", "cam": "Camera"}]}]},
         {"name": "Win", "active": false, "components": [{"type": "WinScreen"}]},
         {"name": "Lose", "active": false, "components": [{"type": "LoseScreen"}]}]},
      {"name": "Input", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
        {"name": "Surface", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          {"type": "Image", "colour": [0, 0, 0, 0]}, {"type": "InputHandler"}]}]}]})";
}

class GoalMarkerTest : public FlowScene {
protected:
    void SetUp() override {
        // The base SetUp has to run first because it starts the engine and prepares the library.
        // The UI kinds must be known before a scene that names Canvas or Arrow is loaded.
        FlowScene::SetUp();
        RegisterUIComponents(Library().Components());
    }

    // levels/level<i>.json: the character at the origin on a slab of ground, and a goal at
    // `goal`.
    std::string Level(int i, Vec2 goal) {
        // The ground spans x from -5 to 5 and y from -5 to 0, which puts the character on its top
        // edge. The path is returned in quotes, so callers join the results with commas inside
        // brackets to form the JSON list.
        const std::string path = "levels/level" + std::to_string(i) + ".json";
        Write(path, R"({"name": "Level)" + std::to_string(i) + R"(", "children": [)" +
                        GroundJson("-5, -5", "10, 5") + R"(,
          {"name": "Character", "components": [{"type": "MainCharacter"}]},
          {"name": "Goal", "position": [)" +
                        std::to_string(goal.x) + ", " + std::to_string(goal.y) +
                        R"(, 0], "components": [{"type": "Goal"}]}]})");
        return "\"" + path + "\"";
    }

    void Play(const std::string& levels) {
        Load(MarkerScene(levels));
        Steps(1);
        marker = GetScene().FindComponentOfType<GoalMarker>();
        // A fatal assertion in a helper leaves the helper but not the test that called it, so
        // marker and arrow stay null if the scene did not load.
        ASSERT_NE(marker, nullptr);
        arrow = marker->Object().FindComponent<Arrow>();
    }

    // The goal the marker tracks belongs to the level being played.
    bool TracksTheCurrentGoal() {
        // Both references are tested before they are followed. The ancestry test is what tells the
        // new goal from one in the replaced level, which still exists until the frame ends.
        const Ref<SceneObject> level = Manager().CurrentLevel();
        return marker->Target().Present() && level.Present() &&
               marker->Target()->Object().IsDescendantOf(*level);
    }

    // Null until Play. The marker belongs to the game scene and not to a level, so both pointers
    // stay valid when levels are swapped.
    GoalMarker* marker = nullptr;
    Arrow* arrow = nullptr;
};

struct PointCase {
    const char* name;
    Vec2 goal;
    // Where the arrow points; nothing when the goal is in view and the arrow hides.
    std::optional<float> angle;

    // GoogleTest finds this overload by argument type and prints the case name in failures instead
    // of the raw bytes of the struct.
    friend void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }
};

class GoalMarkerPointTest : public GoalMarkerTest,
                            public ::testing::WithParamInterface<PointCase> {};

TEST_P(GoalMarkerPointTest, PointsAtAGoalOutOfViewAndHidesWhileItIsInView) {
    const PointCase& c = GetParam();
    Play("[" + Level(0, c.goal) + ", " + Level(1, c.goal) + "]");

    ASSERT_TRUE(TracksTheCurrentGoal());
    EXPECT_EQ(marker->Showing(), c.angle.has_value());
    // Angles are in degrees, counter-clockwise from the right: a goal at (20, 0) gives 0, one at
    // (-20, 20) gives 135 and one at (0, -20) gives -90.
    if (c.angle) {
        EXPECT_NEAR(arrow->angle, *c.angle, 0.01f);
    }
}

// With the character at the origin the view reaches 5 units down, so -5.1 lies just outside and
// -4.9 just inside. Sideways it reaches 2.8125 units, half of 5.625, which leaves (1, -1) in view.
INSTANTIATE_TEST_SUITE_P(Goals, GoalMarkerPointTest,
                         ::testing::Values(PointCase{"StraightBelow", {0, -20}, -90.0f},
                                           PointCase{"FarRight", {20, 0}, 0.0f},
                                           PointCase{"UpAndLeft", {-20, 20}, 135.0f},
                                           PointCase{"JustBelowTheView", {0, -5.1f}, -90.0f},
                                           PointCase{"InView", {1, -1}, std::nullopt},
                                           PointCase{
                                               "InsideTheBottomEdge", {0, -4.9f}, std::nullopt}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GoalMarkerTest, EveryLevelLoadFindsTheNewLevelsGoal) {
    Play("[" + Level(0, {0, -20}) + ", " + Level(1, {1, -1}) + "]");
    ASSERT_TRUE(TracksTheCurrentGoal());
    EXPECT_TRUE(marker->Showing());

    // The old level is still there until the end of the frame; the marker must not keep its goal.
    Manager().LoadLevel(1);
    // Checked before any frame is stepped, so FindGoal must have run inside LoadLevel and skipped
    // the old goal.
    EXPECT_TRUE(TracksTheCurrentGoal());
    Steps(1);
    EXPECT_TRUE(TracksTheCurrentGoal());
    EXPECT_FALSE(marker->Showing());

    // LoadLevel(1) did not move the saved progress, so the reset goes back to Level0, whose goal
    // is out of view again.
    Manager().ResetGame();
    Steps(1);
    EXPECT_EQ(LevelName(), "Level0");
    EXPECT_TRUE(TracksTheCurrentGoal());
    EXPECT_TRUE(marker->Showing());
}

TEST_F(GoalMarkerTest, HidesInTheFrameTheCameraBringsTheGoalIntoView) {
    // The goal at y = -20 starts far below the view. With the character moved to -18 the view
    // covers about -23 to -13, so the goal is inside it.
    Play("[" + Level(0, {0, -20}) + ", " + Level(1, {0, -20}) + "]");
    ASSERT_TRUE(marker->Showing());

    // The camera follows the character down; the marker looks after the camera has moved.
    Manager()
        .CurrentLevel()
        ->FindComponentInDescendants<MainCharacter>()
        ->GetTransform()
        .SetPosition(Vec3(0.0f, -18.0f, 0.0f));
    // A single step is the point here: a marker that ran before the camera would still judge by
    // the old view and stay visible for one frame.
    Steps(1);
    EXPECT_FALSE(marker->Showing());
}

TEST_F(GoalMarkerTest, APressOnTheArrowDigsNothingAndOneBesideItDigs) {
    Play("[" + Level(0, {0, -20}) + ", " + Level(1, {0, -20}) + "]");
    ASSERT_TRUE(marker->Showing());
    const auto* rect = marker->Object().FindComponent<RectTransform>();
    // The marker's position is in canvas units while pointer events use screen positions, so it
    // has to be converted through the marker's own canvas.
    const Vec2 onArrow =
        marker->Object().FindComponentInAncestors<Canvas>()->CanvasToScreen(rect->PivotPosition());
    UIEventSystem& events = engine.System<UIEventSystem>();
    // Pointer events are queued and handled during a step, so press and release each get their own
    // frame.
    const auto tap = [&](Vec2 at) {
        events.QueuePointer(UIEventSystem::PointerKind::Down, at);
        Steps(1);
        events.QueuePointer(UIEventSystem::PointerKind::Up, at);
        Steps(1);
    };

    tap(onArrow);
    // No dig has happened yet, so the position still has its starting value of zero.
    EXPECT_EQ(Manager().LastDigPos(), Vec2(0.0f));

    tap(onArrow + Vec2(150.0f, 0.0f));
    EXPECT_NE(Manager().LastDigPos(), Vec2(0.0f));
}

TEST_F(GoalMarkerTest, AFailingLevelLoadListenerIsLoggedAndPlayStillStarts) {
    // The kind must be registered before Load, or the scene could not name it.
    Library().Components().Register<FailingListener>("FailingListener");
    std::string scene = GameScene("[" + Level(0, {0, -20}) + ", " + Level(1, {0, -20}) + "]",
                                  R"(, "levelLoaded": [{"target": "Broken", "method": "Fail"}])");
    // The last "]}" in the text closes the children of "Game", so inserting there adds "Broken" as
    // a sibling of the manager, where the event's target path finds it.
    scene.insert(scene.rfind("]}"),
                 R"(, {"name": "Broken", "components": [{"type": "FailingListener"}]})");
    Load(scene);

    EXPECT_TRUE(Manager().Running());
    EXPECT_EQ(LevelName(), "Level0");
    EXPECT_EQ(
        log.Count(LogLevel::Error, "field \"levelLoaded\": a listener failed: the listener broke"),
        1);
}

TEST_F(GoalMarkerTest, ALevelWithoutAGoalShowsNoMarker) {
    Write("levels/empty.json", R"({"name": "Empty"})");
    // The level has no character or ground either, so the marker must cope with a bare root object
    // and keep an empty target.
    Play(R"(["levels/empty.json", "levels/empty.json"])");

    EXPECT_FALSE(marker->Target().Present());
    EXPECT_FALSE(marker->Showing());
}

}  // namespace
}  // namespace tf::testing
