#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry/GridPoint.h"

namespace tf {

// What cuts did to the ground's ring edges since the ground was last rebuilt: each ring edge a
// cut took away or put in, as an undirected segment. A triangulation kept from the last rebuild
// can follow the rings by these alone, as long as the change is trusted; a cut that cannot say
// exactly what it changed distrusts it, and the kept triangulation is then rebuilt from the rings.
class RingChange {
public:
    // An undirected ring edge, its ends in a fixed order (smaller X, then smaller Y, first), and
    // +1 when a cut put it in or -1 when one took it away.
    struct Edge {
        GridPoint from;
        GridPoint to;
        int count = 0;
    };

    void Removed(GridPoint a, GridPoint b) { Record(a, b, -1); }
    void Added(GridPoint a, GridPoint b) { Record(a, b, +1); }
    void Distrust() { trusted_ = false; }
    // Empty and trusted again, keeping the capacity.
    void Clear() {
        edges_.clear();
        trusted_ = true;
    }

    bool Trusted() const { return trusted_; }
    const std::vector<Edge>& Edges() const { return edges_; }
    // Sums the counts of each edge, drops the edges that came to nothing and sorts the rest.
    void Net();

    // The fixed order of an undirected edge's ends.
    static bool Before(GridPoint a, GridPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; }

private:
    void Record(GridPoint a, GridPoint b, int count) {
        edges_.push_back(Before(b, a) ? Edge{b, a, count} : Edge{a, b, count});
    }

    std::vector<Edge> edges_;
    bool trusted_ = true;
};

}  // namespace tf
