#include "platform/drawing/BackdropDrawing.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/render/Backdrop.h"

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
    const Vec2 device = glm::ceil(screen * backend.Fit().Scale());
    const int width = std::max(1, static_cast<int>(device.x));
    const int height = std::max(1, static_cast<int>(device.y));
    const std::size_t fingerprint = backdrop->Fingerprint();
    const PixelRect whole{0.0f, 0.0f, screen.x, screen.y};
    const bool same = width == width_ && height == height_ && fingerprint == fingerprint_;
    // A backend that keeps no picture for us (a new target) gets it painted afresh.
    if (same && backend.DrawPicture(this, whole, false)) {
        return true;
    }
    Bitmap painted(width, height);
    backdrop->Paint(painted);
    backend.KeepPicture(this, painted);
    width_ = width;
    height_ = height;
    fingerprint_ = fingerprint;
    return backend.DrawPicture(this, whole, false);
}

}  // namespace tf
