/*
 * Works on indexes rather than points: a piece is a list of indexes into one anticlockwise point
 * list, so two pieces share an edge when both hold the same two indexes side by side. Split
 * settles the winding, EarClip cuts the ring into triangles, MergeOnce runs until it finds nothing
 * to join, and only then do indexes become points again. The turn and ear tests assume
 * anticlockwise order, so the winding has to come first.
 */
#include "platform/physics2d/internal/ConvexDecomposition2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/internal/Outline2D.h"

namespace tf {
namespace {

using Piece = std::vector<int>;

// Turning left by more than a hair, relative to the edge lengths.
bool TurnsLeft(const Vec2& a, const Vec2& b, const Vec2& c) {
    const Vec2 ab = b - a;
    const Vec2 bc = c - b;
    return Outline2D::Cross(ab, bc) > 1e-6f * glm::length(ab) * glm::length(bc);
}

// Expects a, b, c anticlockwise. A point on an edge counts as inside, so it also keeps an ear from
// being cut.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Outline2D::Cross(b - a, p - a) >= 0.0f && Outline2D::Cross(c - b, p - b) >= 0.0f &&
           Outline2D::Cross(a - c, p - c) >= 0.0f;
}

bool IsEar(const std::vector<Vec2>& points, const std::vector<int>& ring, size_t at) {
    const size_t n = ring.size();
    const int prev = ring[(at + n - 1) % n];
    const int here = ring[at];
    const int next = ring[(at + 1) % n];
    const Vec2& a = points[prev];
    const Vec2& b = points[here];
    const Vec2& c = points[next];
    if (!TurnsLeft(a, b, c)) {
        return false;
    }
    for (int other : ring) {
        // Points at the same place as a corner are skipped by position as well as by index;
        // InTriangle counts a corner as inside, so they would block the ear.
        if (other != prev && other != here && other != next && points[other] != a &&
            points[other] != b && points[other] != c && InTriangle(points[other], a, b, c)) {
            return false;
        }
    }
    return true;
}

// Drops vertices where the outline runs straight on; they would make pieces with no turn.
void DropStraight(const std::vector<Vec2>& points, std::vector<int>& ring) {
    for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
        const size_t n = ring.size();
        const Vec2& a = points[ring[(i + n - 1) % n]];
        const Vec2& b = points[ring[i]];
        const Vec2& c = points[ring[(i + 1) % n]];
        const Vec2 ab = b - a;
        const Vec2 bc = c - b;
        if (std::abs(Outline2D::Cross(ab, bc)) <= 1e-6f * glm::length(ab) * glm::length(bc)) {
            // After an erase the next vertex slides into place i, so i moves on only when nothing
            // was removed.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Each round takes one ear off the ring and starts again, because a cut changes the turns at both
// neighbours. For a square 0, 1, 2, 3 the ear at 0 gives {3, 0, 1} and leaves {1, 2, 3} as the
// last triangle.
bool EarClip(const std::vector<Vec2>& points, std::vector<Piece>& triangles) {
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i] = static_cast<int>(i);
    }
    while (ring.size() > 3) {
        DropStraight(points, ring);
        if (ring.size() <= 3) {
            break;
        }
        bool clipped = false;
        for (size_t at = 0; at < ring.size(); ++at) {
            if (IsEar(points, ring, at)) {
                const size_t n = ring.size();
                triangles.push_back({ring[(at + n - 1) % n], ring[at], ring[(at + 1) % n]});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            return false;
        }
    }
    // A last triangle with no real turn is left out, and the outline still counts as complete.
    if (ring.size() == 3 && TurnsLeft(points[ring[0]], points[ring[1]], points[ring[2]])) {
        triangles.push_back(ring);
    }
    return true;
}

// A straight corner fails too, so a merge that would leave a point in the middle of a side is
// refused.
bool IsConvex(const std::vector<Vec2>& points, const Piece& piece) {
    const size_t n = piece.size();
    for (size_t i = 0; i < n; ++i) {
        if (!TurnsLeft(points[piece[i]], points[piece[(i + 1) % n]], points[piece[(i + 2) % n]])) {
            return false;
        }
    }
    return true;
}

// The union of two pieces that share the edge u→v in `a` (v→u in `b`), or empty.
Piece Joined(const Piece& a, const Piece& b) {
    const size_t na = a.size();
    const size_t nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        const int u = a[i];
        const int v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] == v && b[(j + 1) % nb] == u) {
                Piece joined;
                // a from v round to u, then b's points strictly between u and v.
                for (size_t k = 0; k < na; ++k) {
                    // For {3, 0, 1} and {1, 2, 3} the shared edge is u = 1, v = 3: this loop
                    // writes 3, 0, 1 and the next one adds 2.
                    joined.push_back(a[(i + 1 + k) % na]);
                }
                for (size_t k = 2; k < nb; ++k) {
                    joined.push_back(b[(j + k) % nb]);
                }
                return joined;
            }
        }
    }
    return {};
}

bool MergeOnce(const std::vector<Vec2>& points, std::vector<Piece>& pieces, int maxPoints) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            // The two shared corners are in both pieces, hence the 2: two triangles join to four
            // points.
            if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxPoints) {
                continue;
            }
            Piece joined = Joined(pieces[i], pieces[j]);
            if (!joined.empty() && IsConvex(points, joined)) {
                pieces[i] = std::move(joined);
                // j is after i, so the erase leaves piece i in place. The sizes have changed, so
                // the caller starts the search afresh.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ConvexDecomposition2D::Split(std::span<const Vec2> polygon, int maxPoints,
                                  std::vector<std::vector<Vec2>>& pieces) {
    std::vector<Vec2> points(polygon.begin(), polygon.end());
    // Pieces are added to the caller's list, which is not cleared. Too few points add nothing and
    // still count as success.
    if (points.size() < 3) {
        return true;
    }
    if (Outline2D::SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    std::vector<Piece> found;
    const bool complete = EarClip(points, found);
    // Each merge leaves one piece fewer, so this ends.
    while (MergeOnce(points, found, maxPoints)) {
    }
    for (const Piece& piece : found) {
        std::vector<Vec2>& out = pieces.emplace_back();
        for (int index : piece) {
            out.push_back(points[index]);
        }
    }
    return complete;
}

}  // namespace tf
