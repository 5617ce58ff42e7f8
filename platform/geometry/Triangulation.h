#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tf {

// The triangulated ground: vertices numbered 0..n-1 in the triangulator's own order, and
// triangles as three vertex numbers each.
struct Triangulation {
    // Grid units, as doubles: ring points exactly, or where two ring edges cross.
    struct Vertex {
        double x = 0.0;
        double y = 0.0;
    };
    // Vertex numbers, counter-clockwise with y up.
    using Triangle = std::array<std::uint32_t, 3>;

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    // Per triangle, 1 if its inside lies within an odd number of rings (reached from outside
    // across an odd number of ring edges), else 0. Empty where that is not known exactly: when
    // ring edges cross, or a ring point lies on another ring edge.
    std::vector<std::uint8_t> oddInside;
};

}  // namespace tf
