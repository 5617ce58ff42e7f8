/*
 * Nets edge records in place: sorting makes equal edges neighbours, then one pass folds each run
 * into one record.
 */
#include "platform/geometry/RingChange.h"

#include <algorithm>

namespace tf {

namespace {

// Record has already ordered the ends, so an edge given in either direction matches.
bool SameEdge(const RingChange::Edge& a, const RingChange::Edge& b) {
    return a.from == b.from && a.to == b.to;
}

bool EdgeLess(const RingChange::Edge& a, const RingChange::Edge& b) {
    if (a.from != b.from) {
        return RingChange::Before(a.from, b.from);
    }
    return RingChange::Before(a.to, b.to);
}

}  // namespace

void RingChange::Net() {
    std::sort(edges_.begin(), edges_.end(), EdgeLess);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < edges_.size();) {
        Edge sum = edges_[i];
        for (++i; i < edges_.size() && SameEdge(edges_[i], sum); ++i) {
            sum.count += edges_[i].count;
        }
        if (sum.count != 0) {
            // kept is below i here, so only records already summed are overwritten.
            edges_[kept++] = sum;
        }
    }
    edges_.resize(kept);
}

}  // namespace tf
