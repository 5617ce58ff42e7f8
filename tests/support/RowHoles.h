#pragma once

#include <string>

namespace tf::testing {

// `count` holes in rows of 50, 0.8 apart from (0.4, 0.4) in the ground's frame, their shapes
// cycling through circle, box, capsule and polygon: the children of a ground that starts with
// many holes.
inline std::string RowHoles(int count) {
    static const char* const shapes[] = {
        R"({"type": "CircleCollider2D", "radius": 0.25})",
        R"({"type": "BoxCollider2D", "size": [0.5, 0.4]})",
        R"({"type": "CapsuleCollider2D", "size": [0.6, 0.3], "direction": "Horizontal"})",
        R"({"type": "PolygonCollider2D", "paths": [[[-0.25, -0.2], [0.25, -0.2], [0, 0.25]]]})"};
    std::string holes;
    for (int index = 0; index < count; ++index) {
        const double x = 0.4 + 0.8 * (index % 50);
        const double y = 0.4 + 0.8 * (index / 50);
        holes += (index > 0 ? ", " : "") + std::string(R"({"name": "Hole)") +
                 std::to_string(index) + R"(", "position": [)" + std::to_string(x) + ", " +
                 std::to_string(y) + R"(, 0], "components": [{"type": "Hole"}, )" +
                 shapes[index % 4] + "]}";
    }
    return holes;
}

}  // namespace tf::testing
