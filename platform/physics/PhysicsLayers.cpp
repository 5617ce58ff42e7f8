/*
 * Creates both matrices up front, so they exist before any world asks.
 */
#include "platform/physics/PhysicsLayers.h"

namespace tf {

PhysicsLayers::PhysicsLayers(Engine& engine)
    : layers2D_(std::make_shared<LayerMatrix>()), layers3D_(std::make_shared<LayerMatrix>()) {
    (void)engine;
}

}  // namespace tf
