/*
 * Draws a scene's UI through a DrawingBackend, in pixels of the reference screen. Draw first gives
 * the canvases their screen size, then walks the elements in the order the hit test uses. For an
 * active element below a canvas, ScreenRect turns its canvas rectangle into screen pixels and
 * DrawElement picks a helper by the element's class. The helpers keep nothing between frames; what
 * lies on top is decided purely by the order of the calls.
 */
#include "platform/drawing/UIDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/ui/Arrow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIHitTest.h"

namespace tf {
namespace {

// Gives the share of the free space before the text: 0 is left or bottom, 1 is right or top.
// Values the branches don't name stay at 0.5, so a label set to Right and Top gives (1, 1) and a
// centred one (0.5, 0.5).
Vec2 AlignOf(const Label& label) {
    Vec2 align(0.5f);
    if (label.horizontalAlignment == Label::HorizontalAlignment::Left) {
        align.x = 0.0f;
    } else if (label.horizontalAlignment == Label::HorizontalAlignment::Right) {
        align.x = 1.0f;
    }
    if (label.verticalAlignment == Label::VerticalAlignment::Bottom) {
        align.y = 0.0f;
    } else if (label.verticalAlignment == Label::VerticalAlignment::Top) {
        align.y = 1.0f;
    }
    return align;
}

// A held button's face is drawn darker and a little smaller, as if pushed in.
constexpr float PressedShade = 0.72f;
constexpr float PressedInset = 0.04f;

// A button that is switched off while pressed does not count as held, so its image goes back to
// the normal look.
bool HeldButton(const Image& image) {
    const Button* button = image.Object().FindComponent<Button>();
    return button != nullptr && button->IsPressed() && button->IsActiveAndEnabled();
}

void DrawImage(const Image& image, PixelRect rect, DrawingBackend& backend) {
    if (image.colour.a <= 0.0f) {
        return;
    }
    Colour colour = image.colour;
    if (HeldButton(image)) {
        // Alpha stays as it was, so a translucent button gets darker without getting more solid.
        colour = Colour{colour.r * PressedShade, colour.g * PressedShade, colour.b * PressedShade,
                        colour.a};
        // Taken from the shorter side and used on all four edges, so the border is even: a 200 by
        // 100 face has an inset of 4 and is drawn 192 by 92.
        const float inset = std::min(rect.width, rect.height) * PressedInset;
        rect = PixelRect{rect.x + inset, rect.y + inset, rect.width - 2.0f * inset,
                         rect.height - 2.0f * inset};
    }
    // When the backend reports that it could not draw the texture, control falls through to the
    // plain fill, so the image still shows as a rectangle in its colour.
    if (!image.texture.Empty() && backend.DrawImage(image.texture.FullPath(), rect, colour)) {
        return;
    }
    backend.FillRect(rect, colour);
}

// An arrow of length 1 pointing right, about its centre: the tip, the barbs and the shaft.
constexpr std::array<Vec2, 7> ArrowOutline = {
    Vec2(0.5f, 0.0f),    Vec2(0.0f, 0.4f),   Vec2(0.0f, 0.12f), Vec2(-0.5f, 0.12f),
    Vec2(-0.5f, -0.12f), Vec2(0.0f, -0.12f), Vec2(0.0f, -0.4f)};
// The head, then the shaft as two triangles.
constexpr std::array<int, 9> ArrowTriangles = {0, 1, 6, 2, 3, 4, 2, 4, 5};

void DrawArrow(const Arrow& arrow, const PixelRect& rect, DrawingBackend& backend) {
    if (arrow.colour.a <= 0.0f) {
        return;
    }
    // The shorter side sets the length, so a rectangle that isn't square does not stretch the
    // arrow.
    const float length = std::min(rect.width, rect.height);
    const float radians = arrow.angle * DegToRad;
    // The outline's x runs along this vector and its y along the same vector turned a quarter. In
    // a 100 by 60 rectangle at 90 degrees, along is about (0, 60) and across (-60, 0), which puts
    // the tip 30 above the centre in y.
    const Vec2 along = Vec2(std::cos(radians), std::sin(radians)) * length;
    const Vec2 across(-along.y, along.x);
    const Vec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    std::array<DrawVertex, ArrowOutline.size()> vertices;
    for (std::size_t i = 0; i < ArrowOutline.size(); ++i) {
        const Vec2 corner = ArrowOutline[i];
        vertices[i] =
            DrawVertex{centre + along * corner.x + across * corner.y, arrow.colour, Vec2(0.0f)};
    }
    // The indices are positions in ArrowOutline, so the vertices must stay in the outline's order.
    backend.FillTriangles(vertices, ArrowTriangles);
}

void DrawSlider(const Slider& slider, const PixelRect& rect, DrawingBackend& backend) {
    // The track takes a quarter of the height and sits in the middle: in a rectangle 40 high it is
    // 10 high and starts 15 up.
    const float track = rect.height * 0.25f;
    const PixelRect bar{rect.x, rect.y + (rect.height - track) * 0.5f, rect.width, track};
    backend.FillRect(bar, Colour{0.0f, 0.0f, 0.0f, 0.4f});
    PixelRect filled = bar;
    // The filled part grows from the left edge and is drawn second, over the dark track. A slider
    // 200 wide at a normalised value of 0.25 fills 50.
    filled.width = rect.width * slider.NormalisedValue();
    backend.FillRect(filled, Colour{1.0f, 1.0f, 1.0f, 0.9f});
}

// While editing: the selection as a band behind the text, else the caret as a thin bar.
void DrawEditMarks(const TextInput& input, const PixelRect& inside, float size,
                   DrawingBackend& backend) {
    const std::string_view text = input.Text();
    // An offset's place is the measured width of the text before it. This matches the drawn glyphs
    // only while the text is left-aligned in the same rectangle at the same size, as DrawTextInput
    // does it. An offset past the end measures the whole text.
    const auto xAt = [&](std::size_t offset) {
        return inside.x + backend.TextWidth(text.substr(0, offset), size);
    };
    const float height = size * 1.1f;
    const float y = inside.y + (inside.height - height) * 0.5f;
    if (input.HasSelection()) {
        const float start = xAt(input.SelectionStart());
        // The start must not lie after the end, or the band's width would be negative.
        const PixelRect band{start, y, xAt(input.SelectionEnd()) - start, height};
        backend.FillRect(band, Colour{0.3f, 0.55f, 1.0f, 0.55f});
        return;
    }
    // The caret never gets thinner than 2 pixels: size 20 would give 1.6 and is raised to 2, while
    // size 50 gives 4.
    const float width = std::max(2.0f, size * 0.08f);
    backend.FillRect(PixelRect{xAt(input.Caret()), y, width, height},
                     Colour{1.0f, 1.0f, 1.0f, 1.0f});
}

void DrawTextInput(const TextInput& input, const PixelRect& rect, DrawingBackend& backend) {
    // Margin and text size both follow the height, so a field 300 by 50 has margins of 7.5, leaves
    // 285 for the text and writes it at size 30.
    const float margin = rect.height * 0.15f;
    const PixelRect inside{rect.x + margin, rect.y, rect.width - 2.0f * margin, rect.height};
    const float size = rect.height * 0.6f;
    // The marks go first so that the text lies on top of the selection band.
    if (input.IsEditing()) {
        DrawEditMarks(input, inside, size, backend);
    }
    backend.DrawText(input.Text(), inside, size, Colour{1.0f, 1.0f, 1.0f, 1.0f}, Vec2(0.0f, 0.5f));
}

// A fitted label is measured at the size the device really draws, so it fits at every window
// size, whatever the glyphs' rounding to whole pixels does to its width.
void DrawLabel(const Label& label, const PixelRect& rect, float scale, DrawingBackend& backend) {
    // Font sizes are in canvas units while the rectangle is already in screen pixels, so the size
    // is scaled before the two are compared.
    const float size = label.FontSize() * scale;
    if (!label.fitWidth) {
        backend.DrawText(label.text, rect, size, label.colour, AlignOf(label));
        return;
    }
    const TextFit::Fitted fitted = TextFit::Fit(
        label.text, size, label.MinFontSize() * scale, rect.width,
        [&backend](std::string_view text, float at) { return backend.TextWidth(text, at); });
    // Both the text and the size come from the fit, since either may differ from the label's own.
    backend.DrawText(fitted.text, rect, fitted.size, label.colour, AlignOf(label));
}

}  // namespace

void UIDrawing::Draw(const Scene& scene, DrawingBackend& backend) {
    // The game's screen is the reference screen, however the target fits it in.
    const Vec2 screen = backend.Fit().ReferenceSize();
    // This comes before any element is drawn, so that the rectangles below are worked out for this
    // screen size.
    for (Canvas* canvas : scene.FindComponentsOfType<Canvas>()) {
        canvas->SetScreenSize(screen);
    }
    for (const UIElement* element : UIHitTest::DrawOrder(scene)) {
        if (!element->IsActiveAndEnabled()) {
            continue;
        }
        // An element with no canvas above it has nothing to give it a place or scale, so it is not
        // drawn.
        if (const Canvas* canvas = element->Object().FindComponentInAncestors<Canvas>()) {
            DrawElement(*element, *canvas, backend);
        }
    }
}

PixelRect UIDrawing::ScreenRect(const UIElement& element, const Canvas& canvas) {
    const UIRect rect = RectTransform::RectOf(element.Object());
    // Only the corner is a point and goes through CanvasToScreen; the size is a distance and just
    // takes the scale.
    const Vec2 min = canvas.CanvasToScreen(rect.min);
    const Vec2 size = rect.size * canvas.ScaleFactor();
    return PixelRect{min.x, min.y, size.x, size.y};
}

void UIDrawing::DrawElement(const UIElement& element, const Canvas& canvas,
                            DrawingBackend& backend) {
    const PixelRect rect = ScreenRect(element, canvas);
    // The first class that matches wins, so a subclass is drawn like its base unless it is tested
    // for earlier. An element of none of these classes draws nothing.
    if (const auto* image = dynamic_cast<const Image*>(&element)) {
        DrawImage(*image, rect, backend);
    } else if (const auto* arrow = dynamic_cast<const Arrow*>(&element)) {
        DrawArrow(*arrow, rect, backend);
    } else if (const auto* label = dynamic_cast<const Label*>(&element)) {
        DrawLabel(*label, rect, canvas.ScaleFactor(), backend);
    } else if (const auto* slider = dynamic_cast<const Slider*>(&element)) {
        DrawSlider(*slider, rect, backend);
    } else if (const auto* input = dynamic_cast<const TextInput*>(&element)) {
        DrawTextInput(*input, rect, backend);
    }
}

}  // namespace tf
