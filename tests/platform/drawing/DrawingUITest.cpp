#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "DrawingFixture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Arrow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"

namespace tf::testing {
namespace {

const Bitmap::Pixel Blue{0, 0, 255, 255};

class UIDrawingTest : public DrawingTest {
protected:
    UIDrawingTest() { canvas = &Create("Canvas").AddComponent<Canvas>(); }

    // A rect transform with its bottom left corner at `min` (screen pixels) and the size.
    SceneObject& AddBox(const char* name, Vec2 min, Vec2 size) {
        SceneObject& object = Create(name, &canvas->Object());
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.size = size;
        rect.anchoredPosition = min;
        return object;
    }

    Canvas* canvas = nullptr;
};

TEST_F(UIDrawingTest, ImagesLieOverTheWorldInTheirRectangles) {
    auto& ball = Create("Ball").AddComponent<ShapeRenderer>();
    ball.shape = ShapeRenderer::Shape::Box;
    ball.size = Vec2(20.0f);
    ball.SetSharedMaterial(Plain(Colour{1.0f, 0.0f, 0.0f, 1.0f}));
    AddBox("Panel", Vec2(100.0f, 200.0f), Vec2(200.0f, 100.0f)).AddComponent<Image>().colour =
        Colour{0.0f, 1.0f, 0.0f, 1.0f};
    // A later sibling lies on top.
    AddBox("Corner", Vec2(250.0f, 250.0f), Vec2(100.0f, 100.0f)).AddComponent<Image>().colour =
        Colour{1.0f, 1.0f, 0.0f, 1.0f};
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtScreen(frame, Vec2(104.0f, 204.0f)), Rgb(0, 255, 0));
    EXPECT_EQ(AtScreen(frame, Vec2(240.0f, 290.0f)), Rgb(0, 255, 0));
    EXPECT_EQ(AtScreen(frame, Vec2(260.0f, 260.0f)), Rgb(255, 255, 0));
    EXPECT_EQ(AtScreen(frame, Vec2(340.0f, 340.0f)), Rgb(255, 255, 0));
    // Outside both: the world (a red box over everything) shows.
    EXPECT_EQ(AtScreen(frame, Vec2(96.0f, 250.0f)), Rgb(255, 0, 0));
    EXPECT_EQ(AtScreen(frame, Vec2(200.0f, 196.0f)), Rgb(255, 0, 0));
}

// While a press holds it, a button's face is drawn darker and a little inside its rectangle.
TEST_F(UIDrawingTest, AHeldButtonLooksPushedIn) {
    SceneObject& object = AddBox("Button", Vec2(100.0f, 200.0f), Vec2(200.0f, 100.0f));
    object.AddComponent<Image>().colour = Colour{0.0f, 1.0f, 0.0f, 1.0f};
    auto& button = object.AddComponent<Button>();
    const Bitmap up = DrawAndReadBack();
    EXPECT_EQ(AtScreen(up, Vec2(102.0f, 202.0f)), Rgb(0, 255, 0));
    EXPECT_EQ(AtScreen(up, Vec2(200.0f, 250.0f)), Rgb(0, 255, 0));

    PointerEvent press;
    button.OnPointerDown(press);
    const Bitmap held = DrawAndReadBack();
    EXPECT_NE(AtScreen(held, Vec2(102.0f, 202.0f)), Rgb(0, 255, 0));
    const Bitmap::Pixel middle = AtScreen(held, Vec2(200.0f, 250.0f));
    EXPECT_GT(middle.g, 150);
    EXPECT_LT(middle.g, 220);

    button.OnPointerUp(press);
    EXPECT_EQ(AtScreen(DrawAndReadBack(), Vec2(102.0f, 202.0f)), Rgb(0, 255, 0));
}

TEST_F(UIDrawingTest, AnArrowPointsWhereItsAngleSays) {
    auto& arrow =
        AddBox("Marker", Vec2(300.0f, 600.0f), Vec2(100.0f, 100.0f)).AddComponent<Arrow>();
    arrow.colour = Colour{0.0f, 1.0f, 0.0f, 1.0f};
    const Vec2 centre(350.0f, 650.0f);
    for (const float angle : {0.0f, 90.0f, 180.0f, -45.0f}) {
        arrow.angle = angle;
        const Bitmap frame = DrawAndReadBack();
        const Vec2 along(std::cos(angle * DegToRad), std::sin(angle * DegToRad));
        const Vec2 across(-along.y, along.x);
        // The head is wide just in front of the middle; the shaft behind it is narrow.
        EXPECT_EQ(AtScreen(frame, centre + along * 10.0f + across * 25.0f), Rgb(0, 255, 0))
            << angle;
        EXPECT_NE(AtScreen(frame, centre - along * 10.0f + across * 25.0f), Rgb(0, 255, 0))
            << angle;
        EXPECT_EQ(AtScreen(frame, centre - along * 40.0f), Rgb(0, 255, 0)) << angle;
    }
}

TEST_F(UIDrawingTest, LabelDrawsItsTextInsideItsRectangle) {
    auto& label = AddBox("Title", Vec2(100.0f, 600.0f), Vec2(520.0f, 200.0f)).AddComponent<Label>();
    label.text = "Tunnelfall";
    label.SetFontSize(96.0f);
    label.colour = Colour{1.0f, 1.0f, 1.0f, 1.0f};
    const Bitmap frame = DrawAndReadBack();
    // Where the text's pixels are, in screen pixels.
    Vec2 min(1e9f);
    Vec2 max(-1e9f);
    for (float y = 400.0f; y < 1000.0f; y += 2.0f) {
        for (float x = 0.0f; x < 720.0f; x += 2.0f) {
            if (AtScreen(frame, Vec2(x, y)).r > 128) {
                min = glm::min(min, Vec2(x, y));
                max = glm::max(max, Vec2(x, y));
            }
        }
    }
    ASSERT_LT(min.x, max.x) << "no text drawn";
    EXPECT_GE(min.x, 100.0f);
    EXPECT_LE(max.x, 620.0f);
    EXPECT_GE(min.y, 600.0f);
    EXPECT_LE(max.y, 800.0f);
    // Centred both ways, and about as tall as its size.
    EXPECT_NEAR((min.x + max.x) * 0.5f, 360.0f, 12.0f);
    EXPECT_NEAR((min.y + max.y) * 0.5f, 700.0f, 16.0f);
    EXPECT_GT(max.y - min.y, 50.0f);
}

TEST_F(UIDrawingTest, AnEditedTextInputShowsItsSelectionOrItsCaret) {
    auto& input =
        AddBox("Radius", Vec2(100.0f, 600.0f), Vec2(520.0f, 100.0f)).AddComponent<TextInput>();
    input.SetTextWithoutNotify("0.55");
    const Bitmap idle = DrawAndReadBack();
    // Pixels that changed from the input at rest: anywhere in its box, and on a line above the
    // digits where only the caret reaches.
    const auto changes = [&](const Bitmap& frame) {
        int box = 0;
        int aboveDigits = 0;
        for (float x = 100.0f; x < 620.0f; x += 1.0f) {
            for (float y = 602.0f; y < 698.0f; y += 2.0f) {
                box += AtScreen(frame, Vec2(x, y)) != AtScreen(idle, Vec2(x, y)) ? 1 : 0;
            }
            const Vec2 above(x, 680.0f);
            aboveDigits += AtScreen(frame, above) != AtScreen(idle, above) ? 1 : 0;
        }
        return std::pair<int, int>(box, aboveDigits);
    };
    input.BeginEdit();  // all of it selected
    const auto selected = changes(DrawAndReadBack());
    input.Press(EditKey::End);
    const auto caret = changes(DrawAndReadBack());

    // The band behind "0.55" is about a hundred pixels wide and the height of the text.
    EXPECT_GT(selected.first, 2000);
    EXPECT_GT(selected.second, 60);
    // The caret is a few pixels wide, at the end of the text.
    EXPECT_GT(caret.second, 1);
    EXPECT_LT(caret.second, 10);
    EXPECT_LT(caret.first, 500);
}

TEST_F(UIDrawingTest, MissingFontLeavesTextOutWithOneWarningNamingTheFile) {
    surface.Backend().SetFontFile(folder.Path() / "no-font.ttf");
    AddBox("Title", Vec2(100.0f, 600.0f), Vec2(520.0f, 200.0f)).AddComponent<Label>().text = "Hi";
    DrawAndReadBack();
    const Bitmap frame = DrawAndReadBack();
    EXPECT_EQ(AtScreen(frame, Vec2(360.0f, 700.0f)), Blue);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no-font.ttf"), 1);
}

// A square surface: the portrait screen fits its height, with bars left and right.
class LetterboxTest : public DrawingTest {
protected:
    LetterboxTest() : DrawingTest(400, 400) {}
};

TEST_F(LetterboxTest, ScreenKeepsItsShapeBetweenBars) {
    auto& ball = Create("Ball").AddComponent<ShapeRenderer>();
    ball.size = Vec2(2.0f);
    ball.SetSharedMaterial(Plain(Colour{0.0f, 1.0f, 0.0f, 1.0f}));
    const Bitmap frame = DrawAndReadBack();
    // 1280 screen pixels in 400: 225 wide, from x = 87 to 312.
    EXPECT_FLOAT_EQ(surface.Fit().Scale(), 400.0f / 1280.0f);
    const struct {
        int x;
        int row;
        Bitmap::Pixel expected;
    } probes[] = {{0, 200, Black}, {86, 0, Black},   {399, 399, Black},          {313, 200, Black},
                  {88, 1, Blue},   {311, 398, Blue}, {200, 200, Rgb(0, 255, 0)}, {200, 170, Blue}};
    for (const auto& probe : probes) {
        EXPECT_EQ(frame.At(probe.x, probe.row), probe.expected) << probe.x << ", " << probe.row;
    }
}

}  // namespace
}  // namespace tf::testing
