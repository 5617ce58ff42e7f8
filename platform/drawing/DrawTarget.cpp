/*
 * Checks a target's reference size, converts input positions to screen pixels, and saves the last
 * frame as PNG, building on the sizes and frames that a concrete target supplies.
 */
#include "platform/drawing/DrawTarget.h"

#include <cmath>
#include <stdexcept>

namespace tf {

DrawTarget::DrawTarget(Vec2 referenceSize) : referenceSize_(referenceSize) {
    const bool finite = std::isfinite(referenceSize.x) && std::isfinite(referenceSize.y);
    if (!finite || !(referenceSize.x > 0.0f) || !(referenceSize.y > 0.0f)) {
        throw std::invalid_argument("a draw target's screen needs a finite size above 0");
    }
}

Vec2 DrawTarget::InputToScreen(Vec2 inputPoint) const {
    const Vec2 input = InputSize();
    const Vec2 pixels = PixelSize();
    // A window 400 units and 800 pixels wide gives 2, so x 100 becomes device pixel 200 before the
    // fit; an input size of zero gives 1 instead of a division by zero.
    const Vec2 ratio(input.x > 0.0f ? pixels.x / input.x : 1.0f,
                     input.y > 0.0f ? pixels.y / input.y : 1.0f);
    return Fit().ToScreen(inputPoint * ratio);
}

Result<void> DrawTarget::SaveLastFrame(const std::filesystem::path& file) const {
    const std::optional<Bitmap> frame = LastFrame();
    if (!frame) {
        return Problem{.message = "no frame has been drawn yet"};
    }
    return frame->SavePng(file);
}

}  // namespace tf
