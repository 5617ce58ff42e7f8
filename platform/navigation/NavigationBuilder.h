#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Math.h"
#include "platform/navigation/NavigationBuild.h"
#include "platform/navigation/NavigationSettings.h"

namespace tf {

// Cuts a navigation mesh out of a triangle soup (the ground's 3D mirror) with Recast and links
// it for Detour, drop links included. A triangle is floor where its normal, (b - a) x (c - a),
// points up within the steepest slope. Everything is checked before Recast sees it: bad
// settings, points or indices, a soup with no triangle left once degenerate ones are dropped,
// a ground too big for the voxel grid and floors too cramped for the walker all come back as an
// error, never as an abort.
class NavigationBuilder {
public:
    explicit NavigationBuilder(const NavigationSettings& settings);

    // World units; index triples into the points.
    NavigationBuild Build(std::span<const Vec3> points,
                          std::span<const std::int32_t> triangles) const;

    const NavigationSettings& Settings() const { return settings_; }

private:
    NavigationSettings settings_;
};

}  // namespace tf
