/*
 * Builds a flat mesh that trims the ground's outline, with a rim band in sub-mesh 0 and grass in
 * sub-mesh 1. LateUpdate finds the ground through Followed, moves this object to it, and calls
 * Build only when the ground's revision or the filter's mesh no longer matches. Build works out
 * which side of each ring is solid, then feeds triangles to two Builders that share one position
 * list but fill separate index lists.
 */
#include "ground/GroundRim.h"

#include <cmath>
#include <cstdlib>

#include "ground/PolygonIntersection.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace tf {
namespace {

// Just in front of the ground, behind what stands in front of it.
constexpr float InFront = -0.002f;

// Shoelace sum, positive for an anticlockwise ring with y up: (0,0), (2,0), (2,2), (0,2) gives 4.
// SolidOnLeft needs only the sign.
double SignedArea(const Ring& ring) {
    double area = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GridPoint& a = ring[i];
        const GridPoint& b = ring[(i + 1) % ring.size()];
        area += static_cast<double>(a.X) * static_cast<double>(b.Y) -
                static_cast<double>(b.X) * static_cast<double>(a.Y);
    }
    return area * 0.5;
}

// Even-odd test: each edge crossed by a ray from p towards +x flips the answer.
bool Inside(const Ring& ring, const GridPoint& p) {
    bool inside = false;
    const auto px = static_cast<double>(p.X);
    const auto py = static_cast<double>(p.Y);
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto xi = static_cast<double>(ring[i].X);
        const auto yi = static_cast<double>(ring[i].Y);
        const auto xj = static_cast<double>(ring[j].X);
        const auto yj = static_cast<double>(ring[j].Y);
        // The first comparison is false for horizontal edges, so the division by yj - yi never
        // meets zero. Being strict on both ends, it also counts a corner once where the outline
        // passes through the ray's height.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Whether the ground lies to the left of the ring as it runs: rings come in either orientation,
// and a ring inside an odd number of others bounds a hole.
bool SolidOnLeft(const RingSet& rings, std::size_t index) {
    // Only the ring's first point is tested, so the ring must not be empty.
    int depth = 0;
    for (std::size_t other = 0; other < rings.size(); ++other) {
        if (other != index && rings[other].size() >= 3 && Inside(rings[other], rings[index][0])) {
            ++depth;
        }
    }
    // An anticlockwise outer ring has depth 0, and true == true puts the solid on its left. A
    // clockwise hole inside it has depth 1, and false == false gives left as well.
    return (SignedArea(rings[index]) > 0.0) == (depth % 2 == 0);
}

// Appends triangles to a position list and one index list, both owned by the caller and needed for
// as long as the builder lives. Triangles share no vertices, so each adds three.
class Builder {
public:
    Builder(std::vector<Vec3>& positions, std::vector<std::uint16_t>& indices)
        : positions_(positions), indices_(indices) {}

    // Turned to face the camera: clockwise with y up.
    void Triangle(Vec2 a, Vec2 b, Vec2 c) {
        // A triangle goes in whole or not at all. Rim and grass draw on the same vertex budget,
        // because they fill the same position list.
        if (positions_.size() + 3 > Mesh::MaxVertices) {
            return;
        }
        const Vec2 ab = b - a;
        const Vec2 ac = c - a;
        // A positive cross product means anticlockwise: (0,0), (1,0), (0,1) gives 1, so b and c
        // trade places.
        if (ab.x * ac.y - ab.y * ac.x > 0.0f) {
            std::swap(b, c);
        }
        for (const Vec2& corner : {a, b, c}) {
            indices_.push_back(static_cast<std::uint16_t>(positions_.size()));
            positions_.emplace_back(corner, 0.0f);
        }
    }
    // Corners must follow one another around the quad, but either direction works since Triangle
    // fixes the winding.
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    std::vector<Vec3>& positions_;
    std::vector<std::uint16_t>& indices_;
};

}  // namespace

const FieldTable& GroundRim::Fields() {
    using G = GroundRim;
    static const FieldTable table = FieldTable::Of<G>(
        Field("ground", &G::ground), Field("meshFilter", &G::meshFilter),
        Field("rimWidth", &G::rimWidth), Field("grassDepth", &G::grassDepth),
        Field("grassHeight", &G::grassHeight), Field("tuftSpacing", &G::tuftSpacing));
    return table;
}

// A ground set by hand wins. Otherwise the first one found is kept until it is gone, and the built
// revision is zeroed then because the old ground's number says nothing about the new one.
PolygonIntersection* GroundRim::Followed() {
    if (ground.Present()) {
        return ground.Get();
    }
    if (!followed_.Present()) {
        followed_ = Ref<PolygonIntersection>(GetScene().FindComponentOfType<PolygonIntersection>());
        builtRevision_ = 0;
    }
    return followed_.Get();
}

void GroundRim::LateUpdate() {
    if (!meshFilter.Present()) {
        return;
    }
    PolygonIntersection* from = Followed();
    if (from == nullptr || !from->IsActiveAndEnabled()) {
        // Emptying the filter also makes the mesh comparison below fail, so the rim is built
        // afresh once a ground is active again.
        meshFilter->SetSharedMesh(nullptr);
        return;
    }
    // Vertices are in the ground's own units, so a ground that only moves needs a new position
    // here and no rebuild.
    GetTransform().SetPosition(from->GetTransform().Position() + Vec3(0.0f, 0.0f, InFront));
    if (!mesh_ || meshFilter->SharedMesh() != mesh_ || builtRevision_ != from->Revision()) {
        if (!mesh_) {
            mesh_ = std::make_shared<Mesh>();
        }
        Build(*from, *mesh_);
        builtRevision_ = from->Revision();
        meshFilter->SetSharedMesh(mesh_);
    }
}

void GroundRim::Build(const PolygonIntersection& from, Mesh& into) {
    positions_.clear();
    rim_.clear();
    grass_.clear();
    const RingSet& rings = from.Polygons();
    const auto perUnit = static_cast<float>(std::max(from.resolution, 1));
    // The slab's original top in grid units, rounded so it can be compared exactly with ring
    // points: a height of 2.5 at 100 per unit gives 250.
    const auto top = static_cast<std::int64_t>(std::llround(from.size.y * perUnit));
    Builder rim(positions_, rim_);
    Builder grass(positions_, grass_);
    const float width = std::max(rimWidth, 0.0f);
    // A spacing of 0 would divide by zero below and leave the tuft loop without a step.
    const float spacing = std::max(tuftSpacing, 0.02f);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        if (ring.size() < 3) {
            continue;
        }
        const float side = SolidOnLeft(rings, r) ? 1.0f : -1.0f;
        const std::size_t n = ring.size();
        auto at = [&](std::size_t i) {
            const GridPoint& p = ring[i % n];
            return Vec2(static_cast<float>(p.X), static_cast<float>(p.Y)) / perUnit;
        };
        // Unit normal of edge i towards the solid: the edge turned a quarter left, then flipped by
        // `side`. An edge along (1,0) with solid on its left gives (0,1); a zero-length edge gives
        // a zero vector instead of a division by zero.
        auto inward = [&](std::size_t i) {
            const Vec2 d = at(i + 1) - at(i);
            const float length = glm::length(d);
            return length > 0.0f ? Vec2(-d.y, d.x) * (side / length) : Vec2(0.0f);
        };
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = at(i);
            const Vec2 b = at(i + 1);
            const Vec2 in = inward(i);
            const Vec2 next = inward(i + 1);
            rim.Quad(a, b, b + in * width, a + in * width);
            // Fills the wedge that opens between the bands of two edges where they bend apart at
            // b; where they bend together it merely overlaps them.
            rim.Triangle(b, b + in * width, b + next * width);
            // A level edge has an inward y of 1 or -1, so the last test keeps those with solid
            // below and drops zero-length ones.
            const bool onTop = ring[i].Y == top && ring[(i + 1) % n].Y == top && in.y < -0.5f;
            if (onTop) {
                const float left = std::min(a.x, b.x);
                const float right = std::max(a.x, b.x);
                const float y = a.y;
                grass.Quad(Vec2(left, y - grassDepth), Vec2(right, y - grassDepth),
                           Vec2(right, y + 0.01f), Vec2(left, y + 0.01f));
                // Tufts on a fixed pattern of the slab's x, so a dig does not shuffle them.
                for (float x = std::ceil(left / spacing) * spacing; x + spacing * 0.6f <= right;
                     x += spacing) {
                    // The height comes from the tuft's own index along x, so it keeps its height
                    // when the edge is shortened; every third is full height, the others 0.6 of
                    // it.
                    const float tall =
                        (std::llround(x / spacing) % 3 == 0 ? 1.0f : 0.6f) * grassHeight;
                    grass.Triangle(Vec2(x, y), Vec2(x + spacing * 0.3f, y + tall),
                                   Vec2(x + spacing * 0.6f, y));
                }
            }
        }
    }
    into.Clear();
    into.SetPositions(positions_);
    into.SetIndices(rim_, 0);
    into.SetIndices(grass_, 1);
}

}  // namespace tf
