#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace tf::testing {

// A triangle by its corners in grid units, corners sorted, so that two triangulations compare
// by what they cover whatever their numbering, triangle order or corner order.
struct GridTriangle {
    struct Corner {
        double x = 0.0;
        double y = 0.0;
        friend auto operator<=>(const Corner&, const Corner&) = default;
    };
    std::array<Corner, 3> corners;

    friend auto operator<=>(const GridTriangle&, const GridTriangle&) = default;
};

using TriangleSet = std::vector<GridTriangle>;

inline GridTriangle MakeGridTriangle(GridTriangle::Corner a, GridTriangle::Corner b,
                                     GridTriangle::Corner c) {
    GridTriangle triangle{{a, b, c}};
    std::sort(triangle.corners.begin(), triangle.corners.end());
    return triangle;
}

inline void Sort(TriangleSet& triangles) {
    std::sort(triangles.begin(), triangles.end());
}

namespace detail {

__extension__ using Wide = __int128;

inline bool Integral(const GridTriangle::Corner& c) {
    constexpr double limit = 268435456.0;  // 2^28 keeps the in-circle test within 128 bits
    return std::fabs(c.x) < limit && std::fabs(c.y) < limit && std::floor(c.x) == c.x &&
           std::floor(c.y) == c.y;
}

// Sign of the in-circle determinant of d against the circle through a, b and c, exact for grid
// points.
inline int InCircle(const GridTriangle& t, const GridTriangle::Corner& d) {
    Wide rows[3][3];
    for (int i = 0; i < 3; ++i) {
        const Wide x =
            static_cast<Wide>(t.corners[static_cast<std::size_t>(i)].x) - static_cast<Wide>(d.x);
        const Wide y =
            static_cast<Wide>(t.corners[static_cast<std::size_t>(i)].y) - static_cast<Wide>(d.y);
        rows[i][0] = x;
        rows[i][1] = y;
        rows[i][2] = x * x + y * y;
    }
    const Wide det = rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
                     rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0]) +
                     rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]);
    return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

inline Wide TwiceArea(const GridTriangle& t) {
    const auto& [a, b, c] = t.corners;
    const Wide area = (static_cast<Wide>(b.x) - static_cast<Wide>(a.x)) *
                          (static_cast<Wide>(c.y) - static_cast<Wide>(a.y)) -
                      (static_cast<Wide>(b.y) - static_cast<Wide>(a.y)) *
                          (static_cast<Wide>(c.x) - static_cast<Wide>(a.x));
    return area < 0 ? -area : area;
}

inline std::string Describe(const GridTriangle& t) {
    std::ostringstream out;
    out.precision(17);
    for (const auto& c : t.corners) {
        out << "(" << c.x << ", " << c.y << ")";
    }
    return out.str();
}

// Each triangle of `mine` must have a circumcircle through a corner of `theirs` other than its
// own: the two sets then only chose other diagonals among points on one circle.
inline std::string Untied(std::span<const GridTriangle> mine, std::span<const GridTriangle> theirs,
                          const char* side) {
    std::set<GridTriangle::Corner> corners;
    for (const GridTriangle& t : theirs) {
        corners.insert(t.corners.begin(), t.corners.end());
    }
    for (const GridTriangle& t : mine) {
        bool tied = false;
        for (const GridTriangle::Corner& c : t.corners) {
            if (!Integral(c)) {
                return std::string(side) + " has " + Describe(t) + " off the grid";
            }
        }
        for (const GridTriangle::Corner& d : corners) {
            const bool own = std::find(t.corners.begin(), t.corners.end(), d) != t.corners.end();
            if (!own && Integral(d) && InCircle(t, d) == 0) {
                tied = true;
                break;
            }
        }
        if (!tied) {
            return std::string(side) + " alone has " + Describe(t) +
                   ", and no point of the other's differing triangles lies on its circle";
        }
    }
    return {};
}

}  // namespace detail

// Empty when both sorted sets hold the same triangles, except where points on one circle are
// joined by other diagonals (any Delaunay triangulation may choose either); otherwise what
// differs first.
inline std::string DifferenceBeyondTies(const TriangleSet& a, const TriangleSet& b) {
    TriangleSet onlyA;
    TriangleSet onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    if (onlyA.empty() && onlyB.empty()) {
        return {};
    }
    std::string untied = detail::Untied(onlyA, onlyB, "the first");
    if (untied.empty()) {
        untied = detail::Untied(onlyB, onlyA, "the second");
    }
    if (!untied.empty()) {
        return untied;
    }
    detail::Wide areaA = 0;
    detail::Wide areaB = 0;
    for (const GridTriangle& t : onlyA) {
        areaA += detail::TwiceArea(t);
    }
    for (const GridTriangle& t : onlyB) {
        areaB += detail::TwiceArea(t);
    }
    if (areaA != areaB) {
        return "the triangles in one set alone cover another area than those in the other alone (" +
               std::to_string(static_cast<double>(areaA) / 2.0) + " and " +
               std::to_string(static_cast<double>(areaB) / 2.0) + ")";
    }
    return {};
}

}  // namespace tf::testing
