/*
 * Draws the scene's renderers back to front, so that nearer ones cover farther ones. Collect fills
 * items_ anew with the renderers to draw and sorts them by depth and layer; Draw then makes one
 * projection for the camera and hands each item to the drawing class for its layer. The layer
 * found in Collect also tells Draw which class to cast to, so the two must agree.
 */
#include "platform/drawing/WorldDrawing.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/drawing/ScreenProjection.h"
#include "platform/render/Camera.h"
#include "platform/render/FluidRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UprightVisual.h"

namespace tf {
namespace {

// The order of the values is the drawing order at equal depth, so moving one changes what covers
// what. OtherLayer marks renderers that are left out.
enum Layer { MeshLayer, TrailLayer, ShapeLayer, FluidLayer, OtherLayer };

int LayerOf(const Renderer* renderer) {
    if (dynamic_cast<const MeshRenderer*>(renderer) != nullptr) {
        return MeshLayer;
    }
    if (dynamic_cast<const TrailRenderer*>(renderer) != nullptr) {
        return TrailLayer;
    }
    if (dynamic_cast<const ShapeRenderer*>(renderer) != nullptr) {
        return ShapeLayer;
    }
    if (dynamic_cast<const FluidRenderer*>(renderer) != nullptr) {
        return FluidLayer;
    }
    return OtherLayer;
}

}  // namespace

void WorldDrawing::Collect(const Scene& scene, const Camera& camera) {
    // The items hold plain pointers into the scene, so the list is rebuilt on each call.
    items_.clear();
    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    const Quat view = camera.GetTransform().Rotation();
    for (Renderer* renderer : scene.FindComponentsOfType<Renderer>()) {
        const int layer = LayerOf(renderer);
        if (layer == OtherLayer || !renderer->IsActiveAndEnabled()) {
            continue;
        }
        // Where it is drawn: an upright drawing turned away from its turning parent sorts by
        // its upright place, not by where the turn would have put it.
        const Vec3 at(UprightVisual::DrawingMatrix(*renderer, view)[3]);
        // Distance along the view direction, not straight to the eye: something 3 to the side and
        // 4 ahead has depth 4. Behind the camera it is negative, and the item still stays in the
        // list.
        const float depth = glm::dot(at - eye, forward);
        items_.push_back(Item{depth, layer, renderer});
    }
    // The sort is stable so that equal items keep scene order and do not swap from frame to frame.
    // A shape and a mesh at depth 5 and a trail at 8 come out as trail, mesh, shape.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.layer < b.layer;
    });
}

void WorldDrawing::Draw(const Scene& scene, const Camera& camera, DrawingBackend& backend) {
    Collect(scene, camera);
    const ScreenProjection view(camera);
    const double now = engine_.GetTime().ScaledTime();
    for (const Item& item : items_) {
        switch (item.layer) {
            case MeshLayer:
                meshes_.Draw(static_cast<const MeshRenderer&>(*item.renderer), view, backend);
                break;
            case TrailLayer:
                trails_.Draw(static_cast<const TrailRenderer&>(*item.renderer), view, now, backend);
                break;
            case FluidLayer: {
                const Vec2 screen = backend.Fit().ReferenceSize();
                fluids_.Draw(static_cast<const FluidRenderer&>(*item.renderer), view,
                             PixelRect{0.0f, 0.0f, screen.x, screen.y}, backend);
                break;
            }
            // Collect drops OtherLayer, so just ShapeLayer arrives here. A new layer needs its own
            // case, or it would be cast to ShapeRenderer.
            default:
                shapes_.Draw(static_cast<const ShapeRenderer&>(*item.renderer), view, backend);
                break;
        }
    }
}

}  // namespace tf
