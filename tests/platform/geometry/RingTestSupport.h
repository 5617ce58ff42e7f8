#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <tuple>
#include <vector>

#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/GridPoint.h"
#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulation.h"
#include "tests/support/TriangleSet.h"

namespace tf {

inline void PrintTo(const GridPoint& point, std::ostream* out) {
    *out << "(" << point.X << ", " << point.Y << ")";
}

}  // namespace tf

namespace tf::testing {

__extension__ using WideInt = __int128;

// A world point of a dig, in world units.
struct Float2 {
    float x;
    float y;
};

// World to grid as the ground does it: product in floats, truncated toward zero.
inline GridPoint ToGrid(Float2 p, int resolution) {
    const float scale = static_cast<float>(resolution);
    return {static_cast<std::int64_t>(static_cast<double>(p.x * scale)),
            static_cast<std::int64_t>(static_cast<double>(p.y * scale))};
}

inline Ring Circle(Float2 centre, float radius, int sides, int resolution) {
    Ring ring;
    const float step = 6.2831855f / static_cast<float>(sides);
    float angle = 0.0f;
    for (int i = 0; i < sides; ++i) {
        ring.push_back(
            ToGrid({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius},
                   resolution));
        angle += step;
    }
    return ring;
}

inline Ring Band(Float2 from, Float2 to, float halfWidth, int resolution) {
    Float2 n{from.y - to.y, to.x - from.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    n = length > 0.00001f ? Float2{n.x / length * halfWidth, n.y / length * halfWidth}
                          : Float2{0.0f, 0.0f};
    return {ToGrid({from.x - n.x, from.y - n.y}, resolution),
            ToGrid({to.x - n.x, to.y - n.y}, resolution),
            ToGrid({to.x + n.x, to.y + n.y}, resolution),
            ToGrid({from.x + n.x, from.y + n.y}, resolution)};
}

// Into [0, limit], folding back at the edges.
inline float Reflect(float value, float limit) {
    if (value < 0.0f) {
        return -value;
    }
    return value > limit ? 2.0f * limit - value : value;
}

// Starts at the smallest point and runs in the direction whose second point is smaller, so two
// rings with the same outline compare equal whatever their start and orientation.
inline Ring Canonical(Ring ring) {
    const auto less = [](GridPoint a, GridPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    if (ring.empty()) {
        return ring;
    }
    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end(), less), ring.end());
    if (ring.size() > 2 && less(ring.back(), ring[1])) {
        std::reverse(ring.begin() + 1, ring.end());
    }
    return ring;
}

inline RingSet Canonical(RingSet rings) {
    for (Ring& ring : rings) {
        ring = Canonical(std::move(ring));
    }
    std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](GridPoint p, GridPoint q) { return p.X != q.X ? p.X < q.X : p.Y < q.Y; });
    });
    return rings;
}

inline Ring Rectangle(std::int64_t left, std::int64_t bottom, std::int64_t right,
                      std::int64_t top) {
    return {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

// Twice the signed area, exact.
inline double TwiceSignedArea(const Ring& ring) {
    WideInt sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GridPoint a = ring[i];
        const GridPoint b = ring[(i + 1) % ring.size()];
        sum += WideInt{a.X} * b.Y - WideInt{b.X} * a.Y;
    }
    return static_cast<double>(sum);
}

// Area lying in an odd number of rings, by sweeping upwards. Between two consecutive corner
// heights no edge starts or ends, so (as long as no two edges cross there) the covered width
// changes linearly and its value halfway up, times the height, is that slice's area.
inline double EvenOddArea(std::span<const Ring> rings) {
    struct Edge {
        double low, high;  // y range
        double x0, y0, x1, y1;
    };
    std::vector<Edge> edges;
    std::vector<double> heights;
    for (const Ring& ring : rings) {
        if (ring.size() < 3) {
            continue;
        }
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GridPoint a = ring[i];
            const GridPoint b = ring[(i + 1) % ring.size()];
            heights.push_back(static_cast<double>(a.Y));
            if (a.Y != b.Y) {
                const auto [x0, y0, x1, y1] =
                    std::tuple{static_cast<double>(a.X), static_cast<double>(a.Y),
                               static_cast<double>(b.X), static_cast<double>(b.Y)};
                edges.push_back({std::min(y0, y1), std::max(y0, y1), x0, y0, x1, y1});
            }
        }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.low < b.low; });
    std::vector<Edge> active;
    std::vector<double> xs;
    std::size_t next = 0;
    double area = 0.0;
    for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
        const double bottom = heights[k];
        const double top = heights[k + 1];
        const double middle = (bottom + top) / 2.0;
        while (next < edges.size() && edges[next].low <= bottom) {
            active.push_back(edges[next++]);
        }
        std::erase_if(active, [&](const Edge& e) { return e.high <= bottom; });
        xs.clear();
        for (const Edge& e : active) {
            xs.push_back(e.x0 + (e.x1 - e.x0) * (middle - e.y0) / (e.y1 - e.y0));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            area += (xs[i + 1] - xs[i]) * (top - bottom);
        }
    }
    return area;
}

inline double Area(const Triangulation& triangulation,
                   std::span<const Triangulation::Triangle> triangles) {
    double twice = 0.0;
    for (const Triangulation::Triangle& t : triangles) {
        const auto& a = triangulation.vertices[t[0]];
        const auto& b = triangulation.vertices[t[1]];
        const auto& c = triangulation.vertices[t[2]];
        twice += (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    return twice / 2.0;
}

// Area of the triangles whose truncated centroid leaves them: only they may be judged by a
// point on the other side of a ring edge.
inline double SliverArea(const Triangulation& triangulation) {
    double area = 0.0;
    for (const Triangulation::Triangle& t : triangulation.triangles) {
        const GridPoint q = EvenOddFilter::Centroid(triangulation, t);
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            const Triangulation::Vertex& a = triangulation.vertices[t[i]];
            const Triangulation::Vertex& b = triangulation.vertices[t[(i + 1) % 3]];
            inside = inside && (b.x - a.x) * (static_cast<double>(q.Y) - a.y) -
                                       (b.y - a.y) * (static_cast<double>(q.X) - a.x) >
                                   0.0;
        }
        area += inside ? 0.0 : Area(triangulation, std::span(&t, 1));
    }
    return area;
}

// The rule the filter must reproduce, one ring at a time through the clipper's own test.
inline std::vector<Triangulation::Triangle> NaiveFilter(std::span<const Ring> rings,
                                                        const Triangulation& triangulation) {
    RingClipper clipper;
    std::vector<Triangulation::Triangle> kept;
    for (const Triangulation::Triangle& t : triangulation.triangles) {
        const auto& a = triangulation.vertices[t[0]];
        const auto& b = triangulation.vertices[t[1]];
        const auto& c = triangulation.vertices[t[2]];
        const GridPoint centroid{static_cast<std::int64_t>((a.x + b.x + c.x) / 3.0),
                                 static_cast<std::int64_t>((a.y + b.y + c.y) / 3.0)};
        int inside = 0;
        for (const Ring& ring : rings) {
            inside += clipper.Side(centroid, ring) == RingSide::Inside ? 1 : 0;
        }
        if (inside % 2 == 1) {
            kept.push_back(t);
        }
    }
    return kept;
}

// The given triangles of a triangulation by their corners, whatever the numbering.
inline TriangleSet TrianglesOf(const Triangulation& triangulation,
                               std::span<const Triangulation::Triangle> triangles) {
    TriangleSet set;
    for (const Triangulation::Triangle& t : triangles) {
        const auto corner = [&](std::size_t i) {
            const Triangulation::Vertex& v = triangulation.vertices[t[i]];
            return GridTriangle::Corner{v.x, v.y};
        };
        set.push_back(MakeGridTriangle(corner(0), corner(1), corner(2)));
    }
    Sort(set);
    return set;
}

}  // namespace tf::testing
