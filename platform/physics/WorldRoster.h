#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/LayerMatrix.h"

namespace tf {

// What either physics world keeps whatever its library: its settings, its layer matrix and the
// bodies and colliders in it (each world's library-side states of them).
template <class Settings, class BodyState, class ColliderState>
struct WorldRoster {
    explicit WorldRoster(std::shared_ptr<LayerMatrix> sharedLayers)
        : layersOwner(std::move(sharedLayers)), layers(*layersOwner) {}

    // True once for each change of the layer matrix: the library's filters are due.
    bool LayersChanged() {
        if (layers.Revision() == filteredRevision) {
            return false;
        }
        filteredRevision = layers.Revision();
        return true;
    }

    Settings settings;
    // Shared with the engine's PhysicsLayers, which may outlive this world or not.
    std::shared_ptr<LayerMatrix> layersOwner;
    LayerMatrix& layers;
    std::uint64_t filteredRevision = 0;
    std::vector<BodyState*> bodies;
    std::vector<ColliderState*> colliders;
};

}  // namespace tf
