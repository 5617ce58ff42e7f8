#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace tf {

class FieldTable;

// The root of a UI tree. Everything under it is laid out in reference pixels (720 x 1280,
// portrait, origin bottom left), whatever the real screen; the scale factor fits that
// reference into the real screen for drawing and for turning real pointer positions into
// reference ones.
class Canvas final : public Component {
public:
    static constexpr Vec2 DefaultReferenceSize{720.0f, 1280.0f};

    static const FieldTable& Fields();

    // Canvases with a higher sort order draw on top of lower ones, and take presses first;
    // equal ones go in scene order.
    int sortOrder = 0;

    Vec2 ReferenceSize() const { return referenceSize_; }
    // Throws std::invalid_argument unless both sides are finite and above 0.
    void SetReferenceSize(Vec2 size);

    // The real screen (window or surface) in pixels; the reference size until the program sets
    // it. Throws std::invalid_argument unless both sides are finite and above 0.
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size);

    // Real pixels per reference pixel: the reference fits inside the screen, keeping its shape.
    float ScaleFactor() const;
    // Where the reference's bottom left corner sits on the screen (the bars left and below).
    Vec2 ScreenOffset() const;
    // Real screen pixels (origin bottom left) to reference pixels, and back.
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // The whole reference area: the rectangle the canvas's top rect transforms lay out in.
    UIRect Rect() const { return UIRect{Vec2(0.0f), referenceSize_}; }

private:
    Vec2 referenceSize_ = DefaultReferenceSize;
    Vec2 screenSize_ = DefaultReferenceSize;
};

}  // namespace tf
