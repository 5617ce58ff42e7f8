#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/geometry/GridPoint.h"
#include "platform/geometry/Triangulation.h"

namespace tf {

// Constrained Delaunay triangulation of the ground's rings. Every ring is a closed boundary (never
// a hole), every ring edge becomes a triangulation edge, and no vertex is added on an edge,
// except where two ring edges cross, which only a clipper's rounding produces. Vertices and
// triangles come in the order the triangulation library lists them, triangle corners
// counter-clockwise. Triangles outside every ring boundary (reachable from afar without crossing
// a ring edge) are left out; holes are not, the even-odd filter drops them. Not thread-safe.
class Triangulator {
public:
    // Grid coordinates beyond this magnitude would not convert to doubles exactly.
    static constexpr std::int64_t MaxCoordinate = std::int64_t{1} << 53;

    Triangulator();
    ~Triangulator();
    Triangulator(Triangulator&&) noexcept;
    Triangulator& operator=(Triangulator&&) noexcept;
    Triangulator(const Triangulator&) = delete;
    Triangulator& operator=(const Triangulator&) = delete;

    // Replaces result. Fewer than three points in all rings together give an empty result.
    // Throws std::out_of_range for a coordinate beyond MaxCoordinate and std::runtime_error if the
    // triangulation fails; result is empty then.
    void Triangulate(std::span<const Ring> rings, Triangulation& result);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
