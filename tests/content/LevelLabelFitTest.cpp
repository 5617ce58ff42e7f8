#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameRegistry.h"
#include "flow/InGameScreen.h"
#include "flow/UIManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/support/LoadShippedGame.h"

namespace tf::testing {
namespace {

// Device pixels, rows counted from the top.
struct Box {
    int x0, row0, x1, row1;  // inclusive
};

// The shipped game drawn off-screen at a window size, a level played from its file, time
// standing still so that only what the test changes changes between frames.
class LabelScene {
public:
    LabelScene(int width, int height, const std::string& levelName) : surface(width, height) {
        auto scene = LoadShippedGame(engine, &surface);
        EXPECT_TRUE(scene.Ok()) << Describe(scene.Errors());
        UIManager::Instance(engine)->inGameScreen->levelName = levelName;
        engine.Step(1.0 / 60.0);
        engine.GetTime().SetTimeScale(0.0f);
        engine.Step(1.0 / 60.0);
    }
    ~LabelScene() {
        engine.System<DrawingSystem>().SetTarget(nullptr);
        engine.GetScene().DestroyEverything();
    }
    LabelScene(const LabelScene&) = delete;
    LabelScene& operator=(const LabelScene&) = delete;

    SceneObject& Find(const std::string& path) {
        return *engine.GetScene().FindObject("Game")->FindChild(path);
    }
    Label& LevelLabel() { return *Find("UI/InGameScreen/LevelLabel").FindComponent<Label>(); }
    Bitmap Draw() {
        engine.Step(1.0 / 60.0);
        return *surface.LastFrame();
    }
    // Where a UI object's rectangle lands on the device.
    Box DeviceBox(const std::string& path) {
        SceneObject& object = Find(path);
        const UIRect rect = RectTransform::RectOf(object);
        const Canvas& canvas = *object.FindComponentInAncestors<Canvas>();
        const Vec2 low = surface.Fit().ToDevice(canvas.CanvasToScreen(rect.min));
        const Vec2 high = surface.Fit().ToDevice(canvas.CanvasToScreen(rect.min + rect.size));
        return Box{static_cast<int>(low.x), static_cast<int>(high.y), static_cast<int>(high.x) - 1,
                   static_cast<int>(low.y) - 1};
    }

    LogCapture log;
    Engine engine;
    OffscreenSurface surface;
};

// The pixels where two frames differ, as the box around them; none when they are the same.
std::optional<Box> Changed(const Bitmap& a, const Bitmap& b) {
    std::optional<Box> box;
    for (int row = 0; row < a.Height(); ++row) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.At(x, row) == b.At(x, row)) {
                continue;
            }
            if (!box) {
                box = Box{x, row, x, row};
            }
            box->x0 = std::min(box->x0, x);
            box->x1 = std::max(box->x1, x);
            box->row0 = std::min(box->row0, row);
            box->row1 = std::max(box->row1, row);
        }
    }
    return box;
}

// The settings button on the left of the plate and the sound button on its right stay clear:
// the text of a level played from its file shrinks, then is cut, inside the plate, at every
// window size.
TEST(LevelLabelFitTest, ALongLevelNameStaysInsideItsPlate) {
    const struct {
        int width;
        int height;
    } sizes[] = {{720, 1280}, {360, 640}, {1080, 1920}, {1280, 720}, {411, 731}, {200, 356}};
    for (const auto& size : sizes) {
        const std::string at = std::to_string(size.width) + " x " + std::to_string(size.height);
        LabelScene game(size.width, size.height, "my_first_cave_with_water.json");
        ASSERT_EQ(game.LevelLabel().text, "my_first_cave_with_water.json") << at;
        const Bitmap named = game.Draw();
        game.LevelLabel().text.clear();
        const Bitmap blank = game.Draw();

        const std::optional<Box> text = Changed(named, blank);
        ASSERT_TRUE(text.has_value()) << at << ": no text drawn";
        const Box plate = game.DeviceBox("UI/InGameScreen/LevelPlate");
        EXPECT_GE(text->x0, plate.x0) << at;
        EXPECT_LE(text->x1, plate.x1) << at;
        EXPECT_GE(text->row0, plate.row0) << at;
        EXPECT_LE(text->row1, plate.row1) << at;
        // Still a name across most of the plate, not a speck.
        EXPECT_GT(text->x1 - text->x0, (plate.x1 - plate.x0) * 3 / 5) << at;
    }
}

// A level number fits as it is: fitting draws it exactly as before.
TEST(LevelLabelFitTest, ALevelNumberIsDrawnAtItsOwnSize) {
    LabelScene game(720, 1280, "");
    game.LevelLabel().text = "Level 14 / 14";
    const Bitmap fitted = game.Draw();
    game.LevelLabel().fitWidth = false;
    EXPECT_FALSE(Changed(fitted, game.Draw()).has_value());
}

}  // namespace
}  // namespace tf::testing
