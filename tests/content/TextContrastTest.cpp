/*
 * Loads the shipped game, draws it off-screen and measures from the rendered pixels whether
 * on-screen texts can be read. The fixture steps the engine so that the surface holds a current
 * frame, then ContrastOf finds a label's box in that frame, separates glyph pixels from their
 * surroundings by colour and returns a WCAG-style contrast ratio. The test walks through the
 * screens in one running game, so each is measured after the manager has switched to it and its
 * frames have been stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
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

// Undoes the sRGB curve for one channel in 0 to 1, because luminance weights apply to linear
// light. Near black the curve is a straight line: 0.03 gives 0.03 / 12.92, about 0.0023.
double Linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0.
double Luminance(double r, double g, double b) {
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

// The game scene drawn off-screen, its first level playing.
class TextContrastTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = LoadShippedGame(engine, &surface);
        ASSERT_TRUE(scene.Ok()) << Describe(scene.Errors());
        // Half a second of game time, 30 steps of 1/60.
        Step(30);
    }
    void TearDown() override {
        // The surface is declared after the engine and so is destroyed before it; the drawing
        // system must let go of it first.
        engine.System<DrawingSystem>().SetTarget(nullptr);
        engine.GetScene().DestroyEverything();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }

    // The contrast of a label's colour with what lies right behind its text: the middle
    // luminance of the pixels around the glyphs (those not of the text's colour) in the box the
    // glyphs take up. 0 when no glyph shows.
    double ContrastOf(const std::string& path) {
        SceneObject* game = engine.GetScene().FindObject("Game");
        SceneObject* object = game != nullptr ? game->FindChild(path) : nullptr;
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) {
            return 0.0;
        }
        const Label& label = *object->FindComponent<Label>();
        const Canvas& canvas = *object->FindComponentInAncestors<Canvas>();
        const UIRect rect = RectTransform::RectOf(*object);
        // Canvas units become screen pixels here, with y counted upwards from the lower edge.
        const Vec2 low = canvas.CanvasToScreen(rect.min);
        const Vec2 high = low + rect.size * canvas.ScaleFactor();
        const auto frame = surface.LastFrame();
        const int height = frame->Height();
        const Colour c = label.colour;
        // Antialiasing blends glyph edges, so a pixel counts as text within 24 steps of 255 on
        // each channel. A channel of 0.5 is 127.5 and accepts 104 to 151.
        auto textLike = [&c](Bitmap::Pixel p) {
            return std::abs(p.r - c.r * 255.0) < 24 && std::abs(p.g - c.g * 255.0) < 24 &&
                   std::abs(p.b - c.b * 255.0) < 24;
        };
        // The box starts inside out, so the first text pixel sets all four sides, and x1 is still
        // -1 if none is found.
        int x0 = frame->Width(), x1 = -1, y0 = height, y1 = -1;
        for (int y = std::max(0, static_cast<int>(low.y));
             y < std::min(height, static_cast<int>(high.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(low.x));
                 x < std::min(frame->Width(), static_cast<int>(high.x)); ++x) {
                // Bitmap rows run from the top while y runs from the bottom: in a frame 100 high,
                // y = 0 reads row 99.
                if (textLike(frame->At(x, height - 1 - y))) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            return 0.0;
        }
        std::vector<double> behind;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const auto p = frame->At(x, height - 1 - y);
                if (!textLike(p)) {
                    behind.push_back(Luminance(p.r / 255.0, p.g / 255.0, p.b / 255.0));
                }
            }
        }
        // Taking the middle value keeps a few blended edge pixels from shifting the background as
        // a mean would. Only the element at the middle index needs its sorted place.
        std::nth_element(behind.begin(), behind.begin() + behind.size() / 2, behind.end());
        const double background = behind[behind.size() / 2];
        const double text = Luminance(c.r, c.g, c.b);
        // The lighter goes on top whichever it is, so the ratio runs from 1 for equal luminances
        // to 21 for black on white (1.05 / 0.05).
        return (std::max(text, background) + 0.05) / (std::min(text, background) + 0.05);
    }

    LogCapture log;
    Engine engine;
    OffscreenSurface surface;
};

// The screens in turn, each shown by the manager and given the frames it takes to come in, with
// the texts it shows; the in-game screen is up from the start.
struct ScreenTexts {
    // Null for a screen that is already up, which is then measured without a call or further
    // frames.
    void (UIManager::*show)();
    int frames;
    std::vector<const char*> texts;
};

TEST_F(TextContrastTest, EveryScreensTextStandsOutFromWhatItIsDrawnOn) {
    const ScreenTexts screens[] = {
        {nullptr, 0, {"UI/InGameScreen/LevelLabel", "UI/InGameScreen/Mute/Note"}},
        {&UIManager::ShowWinScreen,
         40,
         {"UI/WinScreen/Title", "UI/WinScreen/ContinueButton/Caption"}},
        {&UIManager::ShowLoseScreen,
         40,
         {"UI/LoseScreen/Title", "UI/LoseScreen/ContinueButton/Caption"}},
        {&UIManager::ShowMainScreen,
         5,
         {"UI/MainScreen/Title", "UI/MainScreen/StartButton/Caption"}},
    };
    for (const ScreenTexts& screen : screens) {
        if (screen.show != nullptr) {
            (UIManager::Instance(engine)->*screen.show)();
            Step(screen.frames);
        }
        for (const char* text : screen.texts) {
            // Every path is looked up below the "Game" object. A label with no visible glyphs
            // yields 0 and fails here as well.
            EXPECT_GE(ContrastOf(text), 4.5) << text;
        }
    }
}

}  // namespace
}  // namespace tf::testing
