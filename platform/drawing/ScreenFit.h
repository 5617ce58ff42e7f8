#pragma once

#include "platform/core/Math.h"

namespace tf {

// How the game's screen (reference pixels, origin bottom left) sits in a window or surface
// (device pixels, origin top left): scaled to fit, keeping its shape, centred between bars.
// The only place where screen y is turned upside down.
class ScreenFit {
public:
    ScreenFit() = default;
    // Sizes in pixels; a device side of 0 or less (a minimised window) leaves nothing to draw.
    ScreenFit(Vec2 referenceSize, Vec2 deviceSize);

    Vec2 ReferenceSize() const { return reference_; }
    Vec2 DeviceSize() const { return device_; }
    // Device pixels per screen pixel.
    float Scale() const { return scale_; }
    // The screen's top left corner on the device.
    Vec2 DeviceOrigin() const { return origin_; }
    // Whether any of the screen lands on the device.
    bool Drawable() const { return scale_ > 0.0f; }

    Vec2 ToDevice(Vec2 screen) const;
    Vec2 ToScreen(Vec2 device) const;
    // Whether a screen point lies on the screen (not in a bar or beyond).
    bool OnScreen(Vec2 screen) const;

private:
    Vec2 reference_{720.0f, 1280.0f};
    Vec2 device_{720.0f, 1280.0f};
    float scale_ = 1.0f;
    Vec2 origin_{0.0f};
};

}  // namespace tf
