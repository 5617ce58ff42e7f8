#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class FluidRenderer;

// Hands every live droplet of the scene to a fluid renderer each frame, so the liquid is drawn as
// one surface instead of beads. A droplet's radius is that of its own shape (drawn or not) at
// its current pulse, else that of its circle collider. The droplets' own renderers are left as
// content made them: content switches them off where the surface replaces them.
class LiquidSurface final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<FluidRenderer> fluid;

    void LateUpdate() override;
};

}  // namespace tf
