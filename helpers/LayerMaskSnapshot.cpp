/*
 * Turns the 3D and 2D layer matrices into one bit mask per layer, once per host, so that Mask() is
 * a plain array read.
 */
#include "helpers/LayerMaskSnapshot.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsLayers.h"

namespace tf {

void LayerMaskSnapshot::TakeFor(const std::shared_ptr<Lifetime>& host) {
    if (TakenFor(host)) {
        return;
    }
    PhysicsLayers& layers = engine_.System<PhysicsLayers>();
    const LayerMatrix& matrix3D = layers.Layers3D();
    const LayerMatrix& matrix2D = layers.Layers2D();
    // The loop only sets bits, so masks of an earlier host must be cleared first.
    masks_.fill(0);
    masks2D_.fill(0);
    for (int i = 0; i < LayerMatrix::LayerCount; ++i) {
        for (int j = 0; j < LayerMatrix::LayerCount; ++j) {
            // Bit j of mask i says that i collides with j: a layer colliding with 0 and 3 gets 1 +
            // 8 = 9.
            const std::uint32_t bit = std::uint32_t{1} << j;
            auto& mask = masks_[static_cast<std::size_t>(i)];
            auto& mask2D = masks2D_[static_cast<std::size_t>(i)];
            mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) |
                                             (matrix3D.Collides(i, j) ? bit : 0u));
            mask2D = static_cast<std::int32_t>(static_cast<std::uint32_t>(mask2D) |
                                               (matrix2D.Collides(i, j) ? bit : 0u));
        }
    }
    host_ = host;
    taken_ = true;
}

std::int32_t LayerMaskSnapshot::Mask(int layer, bool threeD) const {
    const auto index = static_cast<std::size_t>(layer);
    return threeD ? masks_[index] : masks2D_[index];
}

bool LayerMaskSnapshot::TakenFor(const std::shared_ptr<Lifetime>& token) const {
    // Without taken_, an empty token would match the still empty host_ before the first take.
    return taken_ && !host_.owner_before(token) && !token.owner_before(host_);
}

}  // namespace tf
