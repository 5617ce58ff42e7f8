/*
 * Finds the first active backdrop, repaints the kept bitmap only if its size or fingerprint
 * changed, and hands it to the backend each frame.
 */
#include "platform/render/BackdropDrawing.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Backdrop.h"
#include "platform/render/DrawingBackend.h"

namespace tf {

bool BackdropDrawing::Draw(const Scene& scene, DrawingBackend& backend) {
    const Backdrop* backdrop = nullptr;
    for (const Backdrop* found : scene.FindComponentsOfType<Backdrop>()) {
        if (found->IsActiveAndEnabled()) {
            backdrop = found;
            break;
        }
    }
    if (backdrop == nullptr) {
        return false;
    }
    const Vec2 screen = backend.Fit().ReferenceSize();
    // Rounded up so that a fraction of a pixel is still covered: 100.5 becomes 101. The floor of 1
    // below keeps the bitmap from being empty.
    const Vec2 device = glm::ceil(screen * backend.Fit().Scale());
    const int width = std::max(1, static_cast<int>(device.x));
    const int height = std::max(1, static_cast<int>(device.y));
    const std::size_t fingerprint = backdrop->Fingerprint();
    const bool changed =
        painted_.Width() != width || painted_.Height() != height || fingerprint != fingerprint_;
    if (changed) {
        painted_ = Bitmap(width, height);
        backdrop->Paint(painted_);
        fingerprint_ = fingerprint;
    }
    // The bitmap is in device pixels but the rectangle is in reference units.
    backend.DrawPicture(this, painted_, changed, PixelRect{0.0f, 0.0f, screen.x, screen.y}, false);
    return true;
}

}  // namespace tf
