/*
 * Fits the reference area into the real screen and converts points between the two. Scale and
 * offset are worked out from the two sizes on each call, so a resize takes effect at once. Both
 * setters go through CheckSize, which keeps zero out of the divisions.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/fields/FieldTable.h"

namespace tf {
namespace {

void CheckSize(Vec2 size, const char* what) {
    const bool finite = std::isfinite(size.x) && std::isfinite(size.y);
    if (!finite || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        throw std::invalid_argument(std::string("a canvas's ") + what +
                                    " needs a finite width and height above 0");
    }
}

}  // namespace

const FieldTable& Canvas::Fields() {
    static const FieldTable table = FieldTable::Of<Canvas>(
        Field::Property<Canvas>("referenceSize", &Canvas::ReferenceSize, &Canvas::SetReferenceSize),
        Field("sortOrder", &Canvas::sortOrder));
    return table;
}

void Canvas::SetReferenceSize(Vec2 size) {
    CheckSize(size, "reference size");
    referenceSize_ = size;
}

void Canvas::SetScreenSize(Vec2 size) {
    CheckSize(size, "screen size");
    screenSize_ = size;
}

float Canvas::ScaleFactor() const {
    // The smaller ratio makes both sides fit: 720 x 1280 on 1080 x 2400 gives min(1.5, 1.875) =
    // 1.5, leaving bars of 240 pixels below and above.
    return std::min(screenSize_.x / referenceSize_.x, screenSize_.y / referenceSize_.y);
}

Vec2 Canvas::ScreenOffset() const {
    return (screenSize_ - referenceSize_ * ScaleFactor()) * 0.5f;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    // Undoes CanvasToScreen in reverse order: the offset is in screen pixels, so it goes before
    // the division.
    return (screenPoint - ScreenOffset()) / ScaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return canvasPoint * ScaleFactor() + ScreenOffset();
}

}  // namespace tf
