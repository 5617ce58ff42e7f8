#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerMatrix.h"

namespace tf {

class Engine;

// The layer collision matrices of an engine (engine.System<PhysicsLayers>()), one for the 2D and
// one for the 3D world. The worlds share them with this system, so either can be read or changed
// before the world it governs exists, and whichever is torn down first takes nothing with it.
class PhysicsLayers final : public EngineSystem {
public:
    explicit PhysicsLayers(Engine& engine);

    LayerMatrix& Layers2D() { return *layers2D_; }
    LayerMatrix& Layers3D() { return *layers3D_; }
    const std::shared_ptr<LayerMatrix>& Shared2D() const { return layers2D_; }
    const std::shared_ptr<LayerMatrix>& Shared3D() const { return layers3D_; }

private:
    std::shared_ptr<LayerMatrix> layers2D_;
    std::shared_ptr<LayerMatrix> layers3D_;
};

}  // namespace tf
