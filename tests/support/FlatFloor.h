#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavigationBuilder.h"
#include "platform/navigation/NavigationMesh.h"

namespace tf::testing {

// A level floor at height `y`, x in [x0, x1] and z in [z0, z1], as a triangle soup facing up.
struct FlatFloor {
    std::vector<Vec3> points;
    std::vector<std::int32_t> triangles{0, 1, 2, 0, 2, 3};

    FlatFloor(float x0, float x1, float z0, float z1, float y = 0.0f)
        : points{Vec3(x0, y, z0), Vec3(x0, y, z1), Vec3(x1, y, z1), Vec3(x1, y, z0)} {}

    std::shared_ptr<const NavigationMesh> Mesh(const NavigationSettings& settings = {}) const {
        return NavigationBuilder(settings).Build(points, triangles).Value();
    }
};

}  // namespace tf::testing
