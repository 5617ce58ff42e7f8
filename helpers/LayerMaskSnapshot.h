#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerMatrix.h"

namespace tf {

class Engine;
struct Lifetime;

// The per-layer masks of one engine's two layer matrices, read once for each GameHelpers host
// the engine has: a later host (a new run of the game) reads them again.
class LayerMaskSnapshot final : public EngineSystem {
public:
    explicit LayerMaskSnapshot(Engine& engine) : engine_(engine) {}

    // Reads both matrices unless the snapshot was taken while `host` lived.
    void TakeFor(const std::shared_ptr<Lifetime>& host);

    std::int32_t Mask(int layer, bool threeD) const;

private:
    // Whether the snapshot was taken while `token`'s host lived; the weak pointer keeps its
    // control block, so a later host can never compare equal.
    bool TakenFor(const std::shared_ptr<Lifetime>& token) const;

    Engine& engine_;
    std::weak_ptr<Lifetime> host_;
    bool taken_ = false;
    std::array<std::int32_t, LayerMatrix::LayerCount> masks_{};
    std::array<std::int32_t, LayerMatrix::LayerCount> masks2D_{};
};

}  // namespace tf
