/*
 * Rebuilds the fluid renderer's disc list from scratch on each late update, one disc per active
 * droplet, sized from its world scale and so following the pulse.
 */
#include "ground/LiquidSurface.h"

#include <cmath>

#include "ground/Liquid.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/FluidRenderer.h"
#include "platform/render/ShapeRenderer.h"

namespace tf {
namespace {

float RadiusOf(const Liquid& droplet) {
    const SceneObject& object = droplet.Object();
    const Vec3 scale = object.GetTransform().LossyScale();
    // The larger axis without its sign, so a mirrored droplet keeps a positive radius: width 0.4
    // under scale (-2, 1) gives 0.5 * 0.4 * 2 = 0.4.
    const float grow = std::max(std::abs(scale.x), std::abs(scale.y));
    if (const auto* shape = object.FindComponent<ShapeRenderer>()) {
        return 0.5f * std::abs(shape->size.x) * grow;
    }
    if (const auto* circle = object.FindComponent<CircleCollider2D>()) {
        return circle->Radius() * grow;
    }
    // With neither shape nor collider, the droplet still gets a disc.
    return 0.1f * grow;
}

}  // namespace

const FieldTable& LiquidSurface::Fields() {
    static const FieldTable table =
        FieldTable::Of<LiquidSurface>(Field("fluid", &LiquidSurface::fluid));
    return table;
}

void LiquidSurface::LateUpdate() {
    if (!fluid.Present()) {
        return;
    }
    auto& discs = fluid->discs;
    // Without this, discs of earlier frames would pile up and vanished droplets would stay.
    discs.clear();
    for (const Liquid* droplet : GetScene().FindComponentsOfType<Liquid>()) {
        if (droplet->IsActiveAndEnabled()) {
            const Vec3 at = droplet->GetTransform().Position();
            discs.emplace_back(at.x, at.y, RadiusOf(*droplet));
        }
    }
}

}  // namespace tf
