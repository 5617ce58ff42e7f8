#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry/GridPoint.h"
#include "platform/geometry/Triangulation.h"

namespace tf {

// Picks the ground's triangles out of a triangulation: a triangle is kept when its centroid,
// truncated toward zero to the grid, lies strictly inside an odd number of rings. A point on a
// ring's boundary counts as outside that ring, as does every point for a ring of fewer than three
// points. Where the triangulation knows which triangles lie in an odd number of rings, a centroid
// that stays strictly inside its own triangle takes that answer; the rest (slivers) are tested
// against the rings, indexed in horizontal bands so each only meets the ring edges at its height.
// Keeps its buffers between calls. Not thread-safe.
class EvenOddFilter {
public:
    // Replaces kept with the kept triangles, in triangulation order; rings are the ones the
    // triangulation was made from. Throws std::out_of_range for a corner number beyond the
    // vertices or a centroid beyond the grid's range.
    void Filter(std::span<const Ring> rings, const Triangulation& triangulation,
                std::vector<Triangulation::Triangle>& kept);

    // The grid point a triangle is judged by: its centroid in doubles, truncated toward zero.
    static GridPoint Centroid(const Triangulation& triangulation,
                              const Triangulation::Triangle& triangle);

private:
    struct Edge {
        std::int64_t ax;
        std::int64_t ay;
        std::int64_t bx;
        std::int64_t by;
        std::uint32_t ring;
    };

    struct NarrowVertex {
        std::int64_t x = 0;
        std::int64_t y = 0;
        bool usable = false;
    };

    void Narrowed(const Triangulation& triangulation);
    bool NarrowInside(const Triangulation::Triangle& triangle) const;
    void Index(std::span<const Ring> rings);
    bool InsideOdd(GridPoint point);
    bool CrossingParity(GridPoint point, std::uint32_t ring) const;

    std::vector<NarrowVertex> narrow_;
    std::vector<Edge> edges_;
    std::vector<std::size_t> bandStart_;
    std::vector<std::size_t> bandFill_;
    std::vector<Edge> bandEdges_;
    std::vector<std::uint32_t> boundaryRings_;
    std::int64_t minY_ = 0;
    std::int64_t maxY_ = -1;
    int bandShift_ = 0;
    std::size_t bandCount_ = 0;
};

}  // namespace tf
