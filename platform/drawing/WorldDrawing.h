#pragma once

#include <vector>

#include "platform/drawing/FluidDrawing.h"
#include "platform/drawing/MeshDrawing.h"
#include "platform/drawing/ShapeDrawing.h"
#include "platform/drawing/TrailDrawing.h"

namespace tf {

class Camera;
class DrawingBackend;
class Engine;
class Renderer;
class Scene;

// Draws every active, enabled renderer of the scene as the camera sees it, farthest first;
// at the same depth meshes go first (the ground), then trails, then shapes on top of their
// own trails, then fluids over what they flow past; otherwise in scene order.
class WorldDrawing {
public:
    explicit WorldDrawing(Engine& engine) : engine_(engine), meshes_(engine) {}

    void Draw(const Scene& scene, const Camera& camera, DrawingBackend& backend);

private:
    struct Item {
        float depth;
        int layer;
        Renderer* renderer;
    };

    void Collect(const Scene& scene, const Camera& camera);

    Engine& engine_;
    MeshDrawing meshes_;
    ShapeDrawing shapes_;
    TrailDrawing trails_;
    FluidDrawing fluids_;
    std::vector<Item> items_;
};

}  // namespace tf
