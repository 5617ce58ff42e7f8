#pragma once

#include <string>

namespace tf::testing {

// A slab of ground as a level writes it: the object "Ground" with its lower left corner at
// `corner` ("x, y"), its outline collider, its mesh and the ground itself, `size` ("width,
// height") at 100 grid units a unit. `components` follow the ground's own (its mirror, its
// navigation); `children` are the objects under it (tunnels, pockets).
inline std::string GroundJson(const std::string& corner, const std::string& size,
                              const std::string& components = {},
                              const std::string& children = {}) {
    std::string json = R"({"name": "Ground", "position": [)" + corner + R"(, 0],
      "components": [{"type": "PolygonCollider2D"}, {"type": "MeshFilter"},
        {"type": "PolygonIntersection", "polygonCollider": "Ground", "meshFilter": "Ground",
         "size": [)" + size +
                       R"(], "resolution": 100})";
    if (!components.empty()) {
        json += ", " + components;
    }
    json += "]";
    if (!children.empty()) {
        json += R"(, "children": [)" + children + "]";
    }
    return json + "}";
}

// The 3D mirror of the ground and its navigation, for levels with burrowers.
inline constexpr const char* MirroredGround =
    R"({"type": "MeshCollider3D"}, {"type": "GroundMirror"}, {"type": "GroundNavigation"})";

}  // namespace tf::testing
