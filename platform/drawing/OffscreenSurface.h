#pragma once

#include <memory>

#include "platform/drawing/DrawTarget.h"
#include "platform/drawing/SdlHandle.h"

namespace tf {

// Frames drawn into memory by SDL's software renderer: needs no display, no video driver and no
// SDL initialisation, so headless runs and tests draw exactly what a window would.
class OffscreenSurface final : public DrawTarget {
public:
    // Pixel size of the surface; the screen of `referenceSize` is fitted into it. Throws
    // std::invalid_argument for sides below 1 or above 8192, std::runtime_error when SDL cannot
    // make the surface.
    explicit OffscreenSurface(int width = 720, int height = 1280,
                              Vec2 referenceSize = DefaultReferenceSize);
    ~OffscreenSurface() override;

    Vec2 PixelSize() const override;
    DrawingBackend& Backend() override { return *backend_; }
    // Finishes every queued drawing call, so the pixels are complete.
    void Present() override;
    // The surface as it is now (complete after Present).
    std::optional<Bitmap> LastFrame() const override;

private:
    SdlHandle<SDL_Surface> surface_;
    SdlHandle<SDL_Renderer> renderer_;
    // Last, so it goes first: its textures belong to the renderer.
    std::unique_ptr<DrawingBackend> backend_;
};

}  // namespace tf
