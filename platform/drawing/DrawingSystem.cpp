/*
 * Paints one frame into the target: the backend clears it, the cameras are set to the reference
 * screen, then backdrop, world and UI go on in that order, each over the last, and Present ends
 * the frame.
 */
#include "platform/drawing/DrawingSystem.h"

#include "platform/core/Engine.h"
#include "platform/drawing/DrawTarget.h"
#include "platform/render/Camera.h"

namespace tf {

DrawingSystem::DrawingSystem(Engine& engine) : engine_(engine), world_(engine) {}

void DrawingSystem::Draw() {
    DrawFrame();
}

void DrawingSystem::FitCameras(Vec2 screen) const {
    const PixelRect whole{0.0f, 0.0f, screen.x, screen.y};
    for (Camera* camera : engine_.GetScene().FindComponentsOfType<Camera>()) {
        const PixelRect rect = camera->Rect();
        // Only a camera whose rectangle differs is touched.
        if (rect.x != whole.x || rect.y != whole.y || rect.width != whole.width ||
            rect.height != whole.height) {
            camera->SetRect(whole);
        }
    }
}

void DrawingSystem::DrawFrame() {
    if (target_ == nullptr) {
        return;
    }
    DrawingBackend& backend = target_->Backend();
    const ScreenFit fit = target_->Fit();
    backend.BeginFrame(fit, bars, background);
    // An undrawable fit still presents a frame, of bars alone.
    if (fit.Drawable()) {
        const Scene& scene = engine_.GetScene();
        FitCameras(fit.ReferenceSize());
        backdrop_.Draw(scene, backend);
        // Without a main camera only the world is left out.
        if (const Camera* camera = Camera::Main(scene)) {
            world_.Draw(scene, *camera, backend);
        }
        ui_.Draw(scene, backend);
    }
    target_->Present();
}

}  // namespace tf
