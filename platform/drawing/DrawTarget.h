#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/drawing/ScreenFit.h"

namespace tf {

// Where frames go: a window or an off-screen surface. The game always sees the same screen of
// ReferenceSize() pixels (720 x 1280, portrait); the target fits it into its own pixels.
class DrawTarget {
public:
    static constexpr Vec2 DefaultReferenceSize{720.0f, 1280.0f};

    virtual ~DrawTarget() = default;

    // Device pixels now (a window's change when it is resized).
    virtual Vec2 PixelSize() const = 0;
    // The area mouse and touch positions are given in: a window's size in its own units (not
    // always pixels on high-density displays); the pixel size for a surface.
    virtual Vec2 InputSize() const { return PixelSize(); }

    Vec2 ReferenceSize() const { return referenceSize_; }
    ScreenFit Fit() const { return ScreenFit(referenceSize_, PixelSize()); }
    // A mouse or touch position (input units, origin top left) as screen pixels.
    Vec2 InputToScreen(Vec2 inputPoint) const;

    virtual DrawingBackend& Backend() = 0;
    // Ends the frame drawn through Backend(): shows it (window) or finishes it (surface).
    virtual void Present() = 0;
    // The frame presented last, for screenshots; nullopt when there is none (a window keeps
    // frames only once asked to).
    virtual std::optional<Bitmap> LastFrame() const = 0;
    // Writes LastFrame() as PNG, or says why it cannot.
    Result<void> SaveLastFrame(const std::filesystem::path& file) const;

protected:
    explicit DrawTarget(Vec2 referenceSize);

private:
    Vec2 referenceSize_;
};

}  // namespace tf
