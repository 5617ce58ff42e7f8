/*
 * Fits the reference screen into the device area with one scale for both axes, then converts
 * points either way. The constructor settles scale and origin once, and the conversions only read
 * them.
 */
#include "platform/drawing/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace tf {

ScreenFit::ScreenFit(Vec2 referenceSize, Vec2 deviceSize)
    : reference_(referenceSize), device_(deviceSize), scale_(0.0f) {
    const bool usable = referenceSize.x > 0.0f && referenceSize.y > 0.0f && deviceSize.x > 0.0f &&
                        deviceSize.y > 0.0f;
    if (!usable) {
        return;
    }
    // The smaller ratio lets both sides fit: 720x1280 in 1080x1280 gives min(1.5, 1) = 1 and an
    // origin of (180, 0).
    scale_ = std::min(deviceSize.x / referenceSize.x, deviceSize.y / referenceSize.y);
    // Whole pixels, so the bars and the screen never share a blurred column.
    origin_ = glm::floor((deviceSize - referenceSize * scale_) * 0.5f);
}

Vec2 ScreenFit::ToDevice(Vec2 screen) const {
    return Vec2(origin_.x + screen.x * scale_, origin_.y + (reference_.y - screen.y) * scale_);
}

Vec2 ScreenFit::ToScreen(Vec2 device) const {
    // A scale of 0 would be divided by below.
    if (!Drawable()) {
        return Vec2(0.0f);
    }
    return Vec2((device.x - origin_.x) / scale_, reference_.y - (device.y - origin_.y) / scale_);
}

bool ScreenFit::OnScreen(Vec2 screen) const {
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < reference_.x &&
           screen.y < reference_.y;
}

}  // namespace tf
