#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "flow/GameplayManager.h"
#include "flow/MainCharacter.h"
#include "flow/Persistence.h"
#include "flow/UIManager.h"
#include "ground/PolygonIntersection.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/support/CultureScope.h"
#include "tests/support/LoadShippedGame.h"
#include "tests/support/RingArea.h"
#include "tests/support/TempDir.h"
#include "tuning/FloatValue.h"
#include "tuning/UIConfigurator.h"

namespace tf::testing {
namespace {

// The shipped game scene on a preference store of its own, stepped by hand at 60 frames a
// second; the store may hold tuned values before the scene loads.
class ShippedGame {
public:
    ShippedGame() : store(dir.Path()) { Persistence::SetStore(engine, &store); }
    ~ShippedGame() { engine.GetScene().DestroyEverything(); }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    void Load() {
        auto scene = LoadShippedGame(engine);
        ASSERT_TRUE(scene.Ok()) << Describe(scene.Errors());
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds * 60.0))); }

    GameplayManager& Manager() { return *GameplayManager::Instance(engine); }
    UIConfigurator& Panel() { return *UIConfigurator::Instance(engine); }
    SceneObject& Find(const std::string& path) {
        return *engine.GetScene().FindObject("Game")->FindChild(path);
    }
    Transform& CameraTransform() { return Find("Camera").GetTransform(); }
    Vec3 CharacterPosition() {
        return Manager()
            .CurrentLevel()
            ->FindComponentInDescendants<MainCharacter>()
            ->GetTransform()
            .Position();
    }
    // The panel's row whose title reads `label`.
    TextInput& FloatRow(const std::string& label) {
        for (SceneObject* row : Panel().propertiesContainer->Children()) {
            auto* value = row->FindComponent<FloatValue>();
            if (value != nullptr && value->title->text == label) {
                return *value->inputField;
            }
        }
        ADD_FAILURE() << "no row " << label;
        throw std::logic_error("no row");
    }
    // Presses the ground at a world point and says how much ground it took, in grid units.
    double DigAt(Vec2 world) {
        const double before = EvenOddArea(Manager().DigPolygon()->Polygons());
        PointerEvent press;
        const Camera& camera = *Find("Camera").FindComponent<Camera>();
        press.position = Vec2(camera.WorldToScreenPoint(Vec3(world, 0.0f)));
        press.pressPosition = press.position;
        Manager().OnPointerDown(press);
        Manager().OnPointerUp(press);
        return before - EvenOddArea(Manager().DigPolygon()->Polygons());
    }

    LogCapture log;
    TempDir dir;
    Preferences store;
    Engine engine;
};

// The camera follow of the shipped scene holds the camera at x = 0 and z = -10 (its bounds);
// only the height follows the character.
TEST(TunedGameTest, AStoredCameraPoseShapesTheVeryFirstFrame) {
    CultureScope culture("C");
    ShippedGame game;
    game.store.SetString("cameraOffset", "0|-1.5|-10");
    game.store.SetString("cameraRotation", "0|0|12");
    game.Load();
    game.Step(1);

    EXPECT_EQ(game.Manager().cameraOffset, Vec3(0.0f, -1.5f, -10.0f));
    const Vec3 camera = game.CameraTransform().Position();
    EXPECT_FLOAT_EQ(camera.y, game.CharacterPosition().y - 1.5f);
    EXPECT_NEAR(game.CameraTransform().EulerAngles().z, 12.0f, 1e-3f);

    // Untuned, the first frame keeps the scene's own pose.
    ShippedGame plain;
    plain.Load();
    plain.Step(1);
    EXPECT_FLOAT_EQ(plain.CameraTransform().Position().y, plain.CharacterPosition().y - 3.0f);
    EXPECT_NEAR(plain.CameraTransform().EulerAngles().z, 0.0f, 1e-3f);
}

// Between an accepted outcome and its screen the panel's Restart restarts nothing, as R does
// not: the end goes on to its screen and its stored counter, over the level it ended.
TEST(TunedGameTest, RestartFromThePanelWaitsForTheEndsScreen) {
    ShippedGame game;
    game.Load();
    game.Step(2);
    SceneObject* level = game.Manager().CurrentLevel().Get();
    game.Manager().EndGame(true);
    game.Panel().ShowConfigurations();
    game.Panel().RestartLevel();

    EXPECT_EQ(game.Manager().CurrentLevel().Get(), level);
    EXPECT_FALSE(game.Manager().Running());
    EXPECT_FALSE(game.Find("Tuning/Panel").ActiveSelf());  // the press still closes the panel
    game.StepSeconds(2.1);
    ASSERT_TRUE(game.Find("UI/WinScreen").ActiveSelf());
    EXPECT_FALSE(game.Find("UI/InGameScreen").ActiveSelf());
    EXPECT_EQ(game.Manager().CurrentLevel().Get(), level);
    EXPECT_EQ(Persistence::CurrentLevel(game.engine), 1);
    EXPECT_EQ(game.store.GetString(Persistence::Key), R"({"currentLevel":1})");

    // On the end screen it restarts, as the screen's button and R would.
    game.Panel().ShowConfigurations();
    game.Panel().RestartLevel();
    EXPECT_NE(game.Manager().CurrentLevel().Get(), level);
    EXPECT_TRUE(game.Manager().Running());
    EXPECT_FALSE(game.Find("UI/WinScreen").ActiveSelf());
}

constexpr float SceneDigRadius = 0.55f;
// On the first level's ground, away from its pockets.
const Vec2 OnTheGround(3.0f, -1.0f);

TEST(TunedGameTest, ATypedDigRadiusOutsideThePlayableRangeIsRefused) {
    CultureScope culture("C");
    struct Case {
        const char* typed;
        float used;  // the radius in use afterwards; the scene's when refused
    };
    const float keep = SceneDigRadius;
    const std::vector<Case> cases = {
        {"1e38", keep},  {"3e38", keep}, {"1e-30", keep}, {"0", keep},
        {"-0", keep},    {"-1", keep},   {"0.049", keep}, {"100.5", keep},
        {"0.05", 0.05f}, {"12", 12.0f},  {"100", 100.0f},
    };
    for (const Case& test : cases) {
        ShippedGame game;
        game.Load();
        game.Step(2);
        game.FloatRow("Dig radius").SetText(test.typed);
        EXPECT_EQ(game.Manager().DigRadius(), test.used) << test.typed;
        const bool refused = test.used == keep;
        EXPECT_EQ(game.store.Has("digRadius"), !refused) << test.typed;
        EXPECT_EQ(game.log.Count(LogLevel::Warning,
                                 "field \"digRadius\": expected a dig radius of 0.05 to 100 "
                                 "world units"),
                  refused ? 1 : 0)
            << test.typed;
        // Refused or not, a press digs, and says nothing.
        EXPECT_GT(game.DigAt(OnTheGround), 0.0) << test.typed;
        EXPECT_EQ(game.log.Count(LogLevel::Error), 0) << test.typed;
    }
}

TEST(TunedGameTest, AStoredDigRadiusOutsideThePlayableRangeIsIgnoredWithAWarning) {
    CultureScope culture("C");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        float used;
    };
    const float keep = SceneDigRadius;
    const std::vector<Case> cases = {
        {nan, keep},    {inf, keep},    {-inf, keep},  {1e30f, keep},
        {0.0f, keep},   {-0.0f, keep},  {-2.0f, keep}, {0.01f, keep},
        {100.5f, keep}, {0.05f, 0.05f}, {2.5f, 2.5f},  {100.0f, 100.0f},
    };
    for (const Case& test : cases) {
        ShippedGame game;
        game.store.SetFloat("digRadius", test.stored);
        game.Load();
        game.Step(2);
        EXPECT_EQ(game.Manager().DigRadius(), test.used) << test.stored;
        const bool refused = test.used == keep;
        // A number that is no number at all is turned away by the store's reading, a finite one
        // out of range by the field; either way once, naming the key.
        const std::string why = std::isfinite(test.stored)
                                    ? "refused (expected a dig radius of 0.05 to 100 world units"
                                    : "not a finite float";
        EXPECT_EQ(game.log.Count(LogLevel::Warning, "under \"digRadius\""), refused ? 1 : 0)
            << test.stored;
        EXPECT_EQ(game.log.Count(LogLevel::Warning, why), refused ? 1 : 0) << test.stored;
        // The row shows the radius in use; the entry stays for the next edit to replace.
        if (refused) {
            EXPECT_EQ(game.FloatRow("Dig radius").Text(), "0.55") << test.stored;
        }
        EXPECT_TRUE(game.store.Has("digRadius"));
        EXPECT_GT(game.DigAt(OnTheGround), 0.0) << test.stored;
        EXPECT_EQ(game.log.Count(LogLevel::Error), 0) << test.stored;
    }
}

}  // namespace
}  // namespace tf::testing
