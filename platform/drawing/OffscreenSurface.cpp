/*
 * Stacks a software renderer on a memory surface and a drawing backend on that renderer, so frames
 * end up as plain pixels. A frame is drawn through the backend, completed by Present and then
 * copied out by LastFrame.
 */
#include "platform/drawing/OffscreenSurface.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace tf {
namespace {

constexpr int MaxSide = 8192;

}  // namespace

OffscreenSurface::OffscreenSurface(int width, int height, Vec2 referenceSize)
    : DrawTarget(referenceSize) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("an off-screen surface needs sides from 1 to " +
                                    std::to_string(MaxSide) + " pixels");
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }
    // Covers both failures, since the renderer stays empty when the surface could not be made.
    if (!renderer_) {
        throw std::runtime_error(std::string("the off-screen surface cannot be made: ") +
                                 SDL_GetError());
    }
    backend_ = std::make_unique<DrawingBackend>(renderer_.get());
}

OffscreenSurface::~OffscreenSurface() = default;

Vec2 OffscreenSurface::PixelSize() const {
    return Vec2(static_cast<float>(surface_->w), static_cast<float>(surface_->h));
}

void OffscreenSurface::Present() {
    // The backend goes first, so that whatever it still hands to the renderer is included in the
    // flush.
    backend_->Finish();
    SDL_RenderFlush(renderer_.get());
}

std::optional<Bitmap> OffscreenSurface::LastFrame() const {
    const SDL_Surface& surface = *surface_;
    Bitmap frame(surface.w, surface.h);
    const auto rowBytes = static_cast<std::size_t>(surface.w) * sizeof(Bitmap::Pixel);
    const auto* source = static_cast<const std::uint8_t*>(surface.pixels);
    for (int row = 0; row < surface.h; ++row) {
        // Copied row by row because SDL may pad its rows: the pitch can be larger than rowBytes,
        // while the bitmap's rows lie end to end.
        std::memcpy(frame.Pixels().data() + static_cast<std::size_t>(row) * surface.w,
                    source + static_cast<std::size_t>(row) * surface.pitch, rowBytes);
    }
    return frame;
}

}  // namespace tf
