#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/geometry/GridPoint.h"
#include "platform/geometry/RingChange.h"
#include "platform/geometry/Triangulation.h"

namespace tf {

// Constrained Delaunay triangulation of the ground's rings. Every ring is a closed boundary (never
// a hole), every ring edge becomes a triangulation edge, and no vertex is added on an edge,
// except where two ring edges cross, which only a clipper's rounding produces. Vertices and
// triangles come in the order the triangulation library lists them, triangle corners
// counter-clockwise. Triangles outside every ring boundary (reachable from afar without crossing
// a ring edge) are left out; holes are not, the even-odd filter drops them. Not thread-safe.
//
// The triangulation is kept between builds, so that after a few cuts only the ring edges they
// changed need to be taken out and put in. The rings stay the truth: whenever the kept
// triangulation cannot be trusted to match them, it is thrown away and built afresh.
class Triangulator {
public:
    // Grid coordinates beyond this magnitude would not convert to doubles exactly.
    static constexpr std::int64_t MaxCoordinate = std::int64_t{1} << 53;

    // Why the last build was made from the rings alone, or None when the kept triangulation
    // followed the change.
    enum class Rebuild : std::uint8_t {
        None,
        // Triangulate was asked for.
        Asked,
        // Nothing kept: the first build, one after an error, one whose ring edges crossed,
        // touched another ring edge or lay on top of each other, or too few ring points left.
        NothingKept,
        // A cut could not tell exactly which ring edges it changed.
        UntrustedChange,
        // A ring edge would be carried twice by one triangulation edge.
        EdgeCarriedTwice,
        // A ring edge to take out, or one of its ends, is not in the kept triangulation.
        EdgeNotFound,
        // A new ring edge crossed another or ran through a ring point, or a new ring point lay on
        // a ring edge: the triangulation would have split a ring edge.
        ConstraintSplit,
        // An error while following the change.
        Failure,
    };

    Triangulator();
    ~Triangulator();
    Triangulator(Triangulator&&) noexcept;
    Triangulator& operator=(Triangulator&&) noexcept;
    Triangulator(const Triangulator&) = delete;
    Triangulator& operator=(const Triangulator&) = delete;

    // Builds afresh and replaces result. Fewer than three points in all rings together give an
    // empty result. Throws std::out_of_range for a coordinate beyond MaxCoordinate and
    // std::runtime_error if the triangulation fails; result is empty then.
    void Triangulate(std::span<const Ring> rings, Triangulation& result);

    // The same result as Triangulate, up to the numbering of vertices, the order of triangles
    // and the diagonals chosen among points on one circle, by following the change from the
    // rings of the last build to these rings where that can be trusted. The change is consumed
    // (cleared) whatever happens. Throws as Triangulate does.
    void Update(std::span<const Ring> rings, RingChange& change, Triangulation& result);

    Rebuild LastRebuild() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
