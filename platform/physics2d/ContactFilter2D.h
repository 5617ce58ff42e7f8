#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Math.h"

namespace tf {

// How a query treats trigger colliders.
enum class QueryTriggers2D {
    // As the world's queriesHitTriggers setting says at the moment of the query.
    FromSettings,
    Ignore,
    Hit,
};

// Which colliders a 2D query may report. A default filter takes every layer, every depth and
// every normal, and leaves triggers to the world's setting.
struct ContactFilter2D {
    QueryTriggers2D useTriggers = QueryTriggers2D::FromSettings;
    bool useLayerMask = false;
    // Bit j for layer j.
    std::uint32_t layerMask = ~std::uint32_t{0};
    // Depth is the z of the collider's object.
    bool useDepth = false;
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();
    bool useOutsideDepth = false;
    // Normal angles are degrees anticlockwise from +x, in [0, 360); casts only.
    bool useNormalAngle = false;
    float minNormalAngle = 0.0f;
    float maxNormalAngle = 0.0f;
    bool useOutsideNormalAngle = false;

    // Sets the mask and turns the mask on.
    void SetLayerMask(std::uint32_t mask);
    // Sets the depth range and turns the depth test on.
    void SetDepth(float min, float max);
    // Sets the normal angle range and turns the angle test on.
    void SetNormalAngle(float min, float max);

    bool AcceptsTrigger(bool isTrigger, bool queriesHitTriggers) const;
    bool AcceptsLayer(int layer) const;
    bool AcceptsDepth(float depth) const;
    bool AcceptsNormal(const Vec2& normal) const;
};

}  // namespace tf
