#pragma once

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/GridPoint.h"
#include "platform/geometry/Triangulator.h"

namespace tf::testing {

// Area of the ground the rings enclose by the even-odd rule, in grid units squared, measured
// independently of ring order and orientation: between consecutive vertex heights no ring edge
// crosses another, so the edges met there pair up left to right. The edges are swept bottom to
// top, so each band only meets the edges that span it.
inline double EvenOddArea(const RingSet& rings) {
    struct Edge {
        double low, high;  // heights of its ends
        double ax, ay, bx, by;
        double At(double y) const { return ax + (y - ay) / (by - ay) * (bx - ax); }
    };
    std::vector<double> heights;
    std::vector<Edge> edges;
    for (const Ring& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GridPoint a = ring[i];
            const GridPoint b = ring[(i + 1) % ring.size()];
            heights.push_back(static_cast<double>(a.Y));
            if (a.Y != b.Y) {
                edges.push_back({static_cast<double>(std::min(a.Y, b.Y)),
                                 static_cast<double>(std::max(a.Y, b.Y)), static_cast<double>(a.X),
                                 static_cast<double>(a.Y), static_cast<double>(b.X),
                                 static_cast<double>(b.Y)});
            }
        }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.low < r.low; });
    double area = 0.0;
    std::size_t next = 0;
    std::vector<const Edge*> active;
    std::vector<std::tuple<double, double, double>> spans;  // x at the middle, bottom and top
    for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
        const double y0 = heights[k];
        const double y1 = heights[k + 1];
        for (; next < edges.size() && edges[next].low <= y0; ++next) {
            active.push_back(&edges[next]);
        }
        // Every height is a vertex height, so an edge still reaching above y0 spans the band.
        std::erase_if(active, [y0](const Edge* e) { return e->high <= y0; });
        spans.clear();
        for (const Edge* e : active) {
            spans.emplace_back(e->At((y0 + y1) / 2.0), e->At(y0), e->At(y1));
        }
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i + 1 < spans.size(); i += 2) {
            const double bottom = std::get<1>(spans[i + 1]) - std::get<1>(spans[i]);
            const double top = std::get<2>(spans[i + 1]) - std::get<2>(spans[i]);
            area += (bottom + top) / 2.0 * (y1 - y0);
        }
    }
    return area;
}

// Area of the triangles of the rings' own triangulation whose truncated centroid does not lie
// strictly inside them, grid units squared. Only these slivers may be judged by a point on the
// wrong side of a ring edge, so the mesh may be off the rings' area by at most this much.
inline double SliverArea(const RingSet& rings, Triangulator& triangulator,
                         Triangulation& triangulation) {
    triangulator.Triangulate(rings, triangulation);
    double area = 0.0;
    for (const Triangulation::Triangle& t : triangulation.triangles) {
        const GridPoint c = EvenOddFilter::Centroid(triangulation, t);
        const auto& a = triangulation.vertices[t[0]];
        const auto& b = triangulation.vertices[t[1]];
        const auto& d = triangulation.vertices[t[2]];
        const auto x = static_cast<double>(c.X);
        const auto y = static_cast<double>(c.Y);
        const double ab = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const double bd = (d.x - b.x) * (y - b.y) - (d.y - b.y) * (x - b.x);
        const double da = (a.x - d.x) * (y - d.y) - (a.y - d.y) * (x - d.x);
        if (!(ab > 0.0 && bd > 0.0 && da > 0.0)) {
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2.0;
        }
    }
    return area;
}

}  // namespace tf::testing
