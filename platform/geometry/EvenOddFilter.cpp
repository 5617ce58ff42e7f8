#include "platform/geometry/EvenOddFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace tf {

namespace {

// Exact products of grid coordinate differences.
__extension__ using Wide = __int128;

// A band about twice as tall as the average edge holds each edge in one or two bands and each
// band only the edges that a horizontal line at its height meets.
constexpr double BandsPerEdgeHeight = 0.5;

// Cross product of (b - a) and (p - a): positive when p lies left of a -> b.
Wide Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, GridPoint p) {
    return (Wide{bx} - ax) * (Wide{p.Y} - ay) - (Wide{by} - ay) * (Wide{p.X} - ax);
}

enum class EdgeHit { None, Crossing, OnEdge };

// Whether a ray from p towards +x crosses the edge (half-open in y, so a ring corner on the ray
// counts once), or p lies on the edge.
template <typename E>
EdgeHit Hit(const E& edge, GridPoint p) {
    if (p.Y < std::min(edge.ay, edge.by) || p.Y > std::max(edge.ay, edge.by) ||
        p.X > std::max(edge.ax, edge.bx)) {
        return EdgeHit::None;
    }
    const Wide cross = Cross(edge.ax, edge.ay, edge.bx, edge.by, p);
    if (cross == 0 && p.X >= std::min(edge.ax, edge.bx)) {
        return EdgeHit::OnEdge;
    }
    if ((edge.ay < p.Y) != (edge.by < p.Y) && (cross > 0) == (edge.by > edge.ay)) {
        return EdgeHit::Crossing;
    }
    return EdgeHit::None;
}

// A triangulation vertex as grid integers, if it is one; ring points always are.
bool Integral(const Triangulation::Vertex& v, std::int64_t& x, std::int64_t& y) {
    constexpr double limit = 4.0e18;
    if (!(std::fabs(v.x) < limit && std::fabs(v.y) < limit)) {
        return false;
    }
    x = static_cast<std::int64_t>(v.x);
    y = static_cast<std::int64_t>(v.y);
    return static_cast<double>(x) == v.x && static_cast<double>(y) == v.y;
}

// Coordinates below this magnitude keep cross products within 64 bits.
constexpr std::int64_t NarrowLimit = std::int64_t{1} << 30;

bool Narrow(std::int64_t value) {
    return value > -NarrowLimit && value < NarrowLimit;
}

std::int64_t NarrowCross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                         GridPoint p) {
    return (bx - ax) * (p.Y - ay) - (by - ay) * (p.X - ax);
}

// Exact; corners that are not grid integers are not trusted.
bool StrictlyInside(const Triangulation& triangulation, const Triangulation::Triangle& triangle,
                    GridPoint p) {
    std::int64_t ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
    if (!Integral(triangulation.vertices[triangle[0]], ax, ay) ||
        !Integral(triangulation.vertices[triangle[1]], bx, by) ||
        !Integral(triangulation.vertices[triangle[2]], cx, cy)) {
        return false;
    }
    if (Narrow(ax) && Narrow(ay) && Narrow(bx) && Narrow(by) && Narrow(cx) && Narrow(cy) &&
        Narrow(p.X) && Narrow(p.Y)) {
        return NarrowCross(ax, ay, bx, by, p) > 0 && NarrowCross(bx, by, cx, cy, p) > 0 &&
               NarrowCross(cx, cy, ax, ay, p) > 0;
    }
    return Cross(ax, ay, bx, by, p) > 0 && Cross(bx, by, cx, cy, p) > 0 &&
           Cross(cx, cy, ax, ay, p) > 0;
}

std::uint64_t Offset(std::int64_t value, std::int64_t base) {
    return static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(base);
}

}  // namespace

GridPoint EvenOddFilter::Centroid(const Triangulation& triangulation,
                                  const Triangulation::Triangle& triangle) {
    const std::size_t count = triangulation.vertices.size();
    for (const std::uint32_t corner : triangle) {
        if (corner >= count) {
            throw std::out_of_range("even-odd filter: a triangle refers to vertex " +
                                    std::to_string(corner) + " of " + std::to_string(count));
        }
    }
    const Triangulation::Vertex& a = triangulation.vertices[triangle[0]];
    const Triangulation::Vertex& b = triangulation.vertices[triangle[1]];
    const Triangulation::Vertex& c = triangulation.vertices[triangle[2]];
    const double x = (a.x + b.x + c.x) / 3.0;
    const double y = (a.y + b.y + c.y) / 3.0;
    // Truncation is only defined inside the 64-bit range (and not for NaN).
    constexpr double limit = 9.2e18;
    if (!(std::fabs(x) < limit && std::fabs(y) < limit)) {
        throw std::out_of_range("even-odd filter: a triangle's centroid (" + std::to_string(x) +
                                ", " + std::to_string(y) + ") is outside the grid range");
    }
    return GridPoint{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
}

// Grid integers small enough for 64-bit side tests, once per vertex rather than per corner.
void EvenOddFilter::Narrowed(const Triangulation& triangulation) {
    narrow_.resize(triangulation.vertices.size());
    for (std::size_t i = 0; i < narrow_.size(); ++i) {
        NarrowVertex& v = narrow_[i];
        v.usable = Integral(triangulation.vertices[i], v.x, v.y) && Narrow(v.x) && Narrow(v.y);
    }
}

// The centroid and whether it lies strictly inside, in integers: with coordinates this small the
// sum divides exactly as the doubles do, truncated toward zero. False when a corner is not small
// enough, or the centroid does not lie strictly inside.
bool EvenOddFilter::NarrowInside(const Triangulation::Triangle& triangle) const {
    const std::size_t count = narrow_.size();
    if (triangle[0] >= count || triangle[1] >= count || triangle[2] >= count) {
        return false;
    }
    const NarrowVertex& a = narrow_[triangle[0]];
    const NarrowVertex& b = narrow_[triangle[1]];
    const NarrowVertex& c = narrow_[triangle[2]];
    if (!a.usable || !b.usable || !c.usable) {
        return false;
    }
    const GridPoint p{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    return NarrowCross(a.x, a.y, b.x, b.y, p) > 0 && NarrowCross(b.x, b.y, c.x, c.y, p) > 0 &&
           NarrowCross(c.x, c.y, a.x, a.y, p) > 0;
}

void EvenOddFilter::Filter(std::span<const Ring> rings, const Triangulation& triangulation,
                           std::vector<Triangulation::Triangle>& kept) {
    kept.clear();
    const bool known = triangulation.oddInside.size() == triangulation.triangles.size();
    if (known) {
        Narrowed(triangulation);
    }
    bool indexed = false;
    for (std::size_t i = 0; i < triangulation.triangles.size(); ++i) {
        const Triangulation::Triangle& triangle = triangulation.triangles[i];
        if (known && NarrowInside(triangle)) {
            if (triangulation.oddInside[i] != 0) {
                kept.push_back(triangle);
            }
            continue;
        }
        const GridPoint centroid = Centroid(triangulation, triangle);
        bool odd = false;
        if (known && StrictlyInside(triangulation, triangle, centroid)) {
            // No ring edge runs through a triangle, so a point strictly inside it lies in as
            // many rings as the triangle's inside.
            odd = triangulation.oddInside[i] != 0;
        } else {
            // Only slivers get here: their truncated centroid fell on or beyond an edge.
            if (!indexed) {
                Index(rings);
                indexed = true;
            }
            odd = InsideOdd(centroid);
        }
        if (odd) {
            kept.push_back(triangle);
        }
    }
}

// Sorts every edge of every ring into each horizontal band its height range touches.
void EvenOddFilter::Index(std::span<const Ring> rings) {
    edges_.clear();
    minY_ = 0;
    maxY_ = -1;
    double totalHeight = 0.0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        if (ring.size() < 3) {
            continue;
        }
        for (std::size_t p = 0; p < ring.size(); ++p) {
            const GridPoint a = ring[p];
            const GridPoint b = ring[p + 1 < ring.size() ? p + 1 : 0];
            edges_.push_back({a.X, a.Y, b.X, b.Y, static_cast<std::uint32_t>(r)});
            totalHeight += std::fabs(static_cast<double>(a.Y) - static_cast<double>(b.Y));
            if (edges_.size() == 1 || a.Y < minY_) {
                minY_ = a.Y;
            }
            if (edges_.size() == 1 || a.Y > maxY_) {
                maxY_ = a.Y;
            }
        }
    }
    bandStart_.clear();
    bandEdges_.clear();
    bandCount_ = 0;
    if (edges_.empty()) {
        return;
    }

    const double span = static_cast<double>(Offset(maxY_, minY_)) + 1.0;
    const double averageHeight = totalHeight / static_cast<double>(edges_.size());
    const double wanted = std::clamp(span * BandsPerEdgeHeight / std::max(averageHeight, 1.0), 1.0,
                                     4.0 * static_cast<double>(edges_.size()));
    // A power of two, so finding a band is a shift.
    bandShift_ = 0;
    while (bandShift_ < 63 && std::ldexp(1.0, bandShift_ + 1) <= span / wanted) {
        ++bandShift_;
    }
    bandCount_ = static_cast<std::size_t>(Offset(maxY_, minY_) >> bandShift_) + 1;

    bandStart_.assign(bandCount_ + 1, 0);
    const auto bandsOf = [this](const Edge& edge) {
        // Bands are counted in size_t: there are at most bandCount_ of them.
        return std::pair{
            static_cast<std::size_t>(Offset(std::min(edge.ay, edge.by), minY_) >> bandShift_),
            static_cast<std::size_t>(Offset(std::max(edge.ay, edge.by), minY_) >> bandShift_)};
    };
    for (const Edge& edge : edges_) {
        const auto [low, high] = bandsOf(edge);
        for (std::size_t band = low; band <= high; ++band) {
            ++bandStart_[band + 1];
        }
    }
    for (std::size_t band = 0; band < bandCount_; ++band) {
        bandStart_[band + 1] += bandStart_[band];
    }
    bandEdges_.resize(bandStart_[bandCount_]);
    bandFill_.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (const Edge& edge : edges_) {
        const auto [low, high] = bandsOf(edge);
        for (std::size_t band = low; band <= high; ++band) {
            bandEdges_[bandFill_[band]++] = edge;
        }
    }
}

bool EvenOddFilter::InsideOdd(GridPoint point) {
    if (bandCount_ == 0 || point.Y < minY_ || point.Y > maxY_) {
        return false;
    }
    const auto band = static_cast<std::size_t>(Offset(point.Y, minY_) >> bandShift_);
    boundaryRings_.clear();
    bool odd = false;
    for (std::size_t i = bandStart_[band]; i < bandStart_[band + 1]; ++i) {
        const Edge& edge = bandEdges_[i];
        const EdgeHit hit = Hit(edge, point);
        if (hit == EdgeHit::Crossing) {
            odd = !odd;
        } else if (hit == EdgeHit::OnEdge && std::find(boundaryRings_.begin(), boundaryRings_.end(),
                                                       edge.ring) == boundaryRings_.end()) {
            boundaryRings_.push_back(edge.ring);
        }
    }
    // A ring the point lies on holds it not at all: take back that ring's crossings.
    for (const std::uint32_t ring : boundaryRings_) {
        odd = odd != CrossingParity(point, ring);
    }
    return odd;
}

bool EvenOddFilter::CrossingParity(GridPoint point, std::uint32_t ring) const {
    const auto band = static_cast<std::size_t>(Offset(point.Y, minY_) >> bandShift_);
    bool odd = false;
    for (std::size_t i = bandStart_[band]; i < bandStart_[band + 1]; ++i) {
        if (bandEdges_[i].ring == ring && Hit(bandEdges_[i], point) == EdgeHit::Crossing) {
            odd = !odd;
        }
    }
    return odd;
}

}  // namespace tf
