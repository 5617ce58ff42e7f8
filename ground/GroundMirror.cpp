#include "ground/GroundMirror.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ground/PolygonIntersection.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/MeshCollider3D.h"

namespace tf {
namespace {

// Exact for any grid coordinates: differences and products of 64-bit values fit in 128 bits.
__extension__ typedef __int128 Wide;

enum class GridSide { Outside, Inside, OnBoundary };

// Where a grid point lies against one ring, by crossings, exactly.
GridSide Locate(const GridPoint& p, const Ring& ring) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const GridPoint& a = ring[j];
        const GridPoint& b = ring[i];
        const Wide dx = Wide(b.X) - a.X;
        const Wide dy = Wide(b.Y) - a.Y;
        const Wide px = Wide(p.X) - a.X;
        const Wide py = Wide(p.Y) - a.Y;
        if (dx * py == dy * px && std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) &&
            std::min(a.Y, b.Y) <= p.Y && p.Y <= std::max(a.Y, b.Y)) {
            return GridSide::OnBoundary;
        }
        if ((a.Y > p.Y) != (b.Y > p.Y)) {
            // The crossing lies right of the point.
            const bool right = dy > 0 ? px * dy < dx * py : px * dy > dx * py;
            inside = inside != right;
        }
    }
    return inside ? GridSide::Inside : GridSide::Outside;
}

// Twice the signed area: positive when the ring runs anticlockwise with y up.
Wide TwiceArea(const Ring& ring) {
    Wide area = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        area += Wide(ring[j].X) * ring[i].Y - Wide(ring[i].X) * ring[j].Y;
    }
    return area;
}

}  // namespace

const FieldTable& GroundMirror::Fields() {
    static const FieldTable table = FieldTable::Of<GroundMirror>(
        Field("ground", &GroundMirror::ground), Field("meshCollider", &GroundMirror::meshCollider),
        Field("depth", &GroundMirror::depth));
    return table;
}

void GroundMirror::Start() {
    if (!ground.Present()) {
        ground = Ref<PolygonIntersection>(Object().FindComponent<PolygonIntersection>());
    }
    if (!meshCollider.Present()) {
        meshCollider = Ref<MeshCollider3D>(Object().FindComponent<MeshCollider3D>());
    }
    if (!ground.Present() || !meshCollider.Present()) {
        Log::Warning(Where() +
                     " has no ground or no meshCollider, so 3D bodies fall through the ground");
    }
    if (!(depth > 0.0f && depth <= 1.0e4f)) {
        throw std::invalid_argument(Where() + ": depth must be above 0 and at most 10000, got " +
                                    std::to_string(depth));
    }
    Refresh();
}

// Before each physics step, and after input has dug, so the world and its queries see the dig.
void GroundMirror::FixedUpdate() {
    Refresh();
}

void GroundMirror::Update() {
    Refresh();
}

void GroundMirror::Refresh() {
    if (!ground.Present() || !meshCollider.Present() || !(depth > 0.0f)) {
        return;
    }
    if (built_ && builtRevision_ == ground->Revision()) {
        return;
    }
    // Marked first: a ground the mesh collider refuses is reported once, not at every step.
    builtRevision_ = ground->Revision();
    built_ = true;
    Rebuild(*ground, *meshCollider);
}

int GroundMirror::Nesting(std::size_t index) const {
    const std::vector<Ring>& rings = *rings_;
    // Rings of the ground may touch at a point; look for a point of this ring on no other.
    for (const GridPoint& p : rings[index]) {
        int holders = 0;
        bool touching = false;
        for (std::size_t other = 0; other < rings.size() && !touching; ++other) {
            const Box& box = boxes_[other];
            if (other == index || rings[other].size() < 3 || p.X < box.low.X || p.X > box.high.X ||
                p.Y < box.low.Y || p.Y > box.high.Y) {
                continue;
            }
            const GridSide where = Locate(p, rings[other]);
            touching = where == GridSide::OnBoundary;
            holders += where == GridSide::Inside ? 1 : 0;
        }
        if (!touching) {
            return holders;
        }
    }
    return -1;
}

void GroundMirror::Rebuild(const PolygonIntersection& from, MeshCollider3D& to) {
    rings_ = &from.Polygons();
    points_.clear();
    triangles_.clear();
    // Grid units of the ground's frame into the collider's own frame.
    const Mat4 toCollider = to.GetTransform().WorldToLocal() * from.GetTransform().LocalToWorld();
    const float scale = 1.0f / static_cast<float>(from.resolution);
    // Most rings are small holes: a box around each skips them for points far away.
    boxes_.resize(rings_->size());
    for (std::size_t i = 0; i < rings_->size(); ++i) {
        Box& box = boxes_[i];
        box = Box{};
        for (const GridPoint& p : (*rings_)[i]) {
            box.low = GridPoint{std::min(box.low.X, p.X), std::min(box.low.Y, p.Y)};
            box.high = GridPoint{std::max(box.high.X, p.X), std::max(box.high.Y, p.Y)};
        }
    }
    for (std::size_t i = 0; i < rings_->size(); ++i) {
        const Ring& ring = (*rings_)[i];
        if (ring.size() < 3) {
            continue;
        }
        // Solid lies inside a ring held by an even number of others.
        const bool solidInside = Nesting(i) % 2 == 0;
        AddWalls(ring, (TwiceArea(ring) > 0) == solidInside, toCollider, scale);
    }
    to.SetMesh(points_, triangles_);
}

// Two points per ring point, at the back and front of the wall; two triangles per edge, wound so
// their normal, (b - a) x (up - a) for an edge a -> b, points out of the ground when `outward`.
void GroundMirror::AddWalls(const Ring& ring, bool outward, const Mat4& toCollider, float scale) {
    const auto first = static_cast<std::int32_t>(points_.size());
    const float half = depth * 0.5f;
    for (const GridPoint& p : ring) {
        const float x = static_cast<float>(p.X) * scale;
        const float y = static_cast<float>(p.Y) * scale;
        points_.emplace_back(toCollider * Vec4(x, y, -half, 1.0f));
        points_.emplace_back(toCollider * Vec4(x, y, half, 1.0f));
    }
    const auto count = static_cast<std::int32_t>(ring.size());
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t a0 = first + 2 * k;
        const std::int32_t b0 = first + 2 * ((k + 1) % count);
        const std::int32_t a1 = a0 + 1;
        const std::int32_t b1 = b0 + 1;
        if (outward) {
            triangles_.insert(triangles_.end(), {a0, b0, a1, b0, b1, a1});
        } else {
            triangles_.insert(triangles_.end(), {a0, a1, b0, b0, a1, b1});
        }
    }
}

}  // namespace tf
