#include "ground/PolygonIntersection.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "ground/BuriedBodies.h"
#include "ground/Hole.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/QueryBatch2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace tf {
namespace {

constexpr float TwoPi = 6.2831855f;
// Mesh indices are 16-bit; with at most 65535 vertices the highest index is 65534, which fits.
constexpr std::size_t MaxMeshVertices = 65535;

// A float grid coordinate, truncated toward zero as the ground's grid demands (widening to
// double first would change nothing). Non-finite or huge values would be undefined behaviour to
// convert, so they are refused.
std::int64_t Truncate(float value) {
    // Kept well below the largest 64-bit integer, about 9.2e18, so the cast below is always
    // defined.
    constexpr float Limit = 4.0e18f;
    if (!std::isfinite(value) || std::fabs(value) > Limit) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        throw std::invalid_argument(std::string("a ground point lies outside the grid (") + text +
                                    " grid units)");
    }
    return static_cast<std::int64_t>(value);
}

// A unit vector, or (0, 0) for a direction too short to tell.
Vec2 Normalized(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // AddLineHole relies on the zero vector: a line without length then collapses to a shape
    // without area instead of dividing by zero.
    return length > 0.00001f ? v / length : Vec2(0.0f);
}

}  // namespace

const FieldTable& PolygonIntersection::Fields() {
    static const FieldTable table = FieldTable::Of<PolygonIntersection>(
        Field("polygonCollider", &PolygonIntersection::polygonCollider),
        Field("meshFilter", &PolygonIntersection::meshFilter),
        Field("size", &PolygonIntersection::size),
        Field("resolution", &PolygonIntersection::resolution));
    return table;
}

// The mesh comes first, so that a ground refused here still has one: with no rings it rebuilds
// to nothing, and cuts find nothing to cut.
void PolygonIntersection::Awake() {
    mesh_ = std::make_shared<Mesh>();
    if (meshFilter.Present()) {
        meshFilter->SetSharedMesh(mesh_);
    } else {
        Log::Warning(Where() + " has no meshFilter, so the ground is not drawn");
    }
    if (!polygonCollider.Present()) {
        Log::Warning(Where() + " has no polygonCollider, so nothing stands on the ground");
    }
    if (resolution < 1) {
        throw std::invalid_argument("resolution must be at least 1 grid unit per world unit, not " +
                                    std::to_string(resolution));
    }
    // The slab reaches right and up from the object's position, which is its bottom-left corner
    // for a positive size. A width of 2.5 at resolution 1024 becomes 2560 grid units.
    const auto w = Truncate(size.x * static_cast<float>(resolution));
    const auto h = Truncate(size.y * static_cast<float>(resolution));
    Ring slab;
    slab.reserve(4);
    slab.push_back({0, 0});
    slab.push_back({0, h});
    slab.push_back({w, h});
    slab.push_back({w, 0});
    polygons_.push_back(std::move(slab));
    ++revision_;
}

// The level's pre-cut holes starting with the ground cut first, so that the ground, its outline
// and everything that follows them are built once for all of them rather than once per hole.
void PolygonIntersection::Start() {
    CutPendingHoles();
    UpdateShape();
}

// In the order the holes would have started, so the rings come out as if each cut on its own.
// Cutting moves nothing, so circle holes share one look at the physics world for their bounds.
void PolygonIntersection::CutPendingHoles() {
    QueryBatch2D batch(GetEngine().System<PhysicsWorld2D>());
    for (Behaviour* behaviour : GetScene().LiveBehaviours()) {
        auto* hole = dynamic_cast<Hole*>(behaviour);
        if (hole != nullptr && hole->Pending() && hole->Ground() == this) {
            Guarded(hole, "Start", [&] { hole->CutInto(*this); });
        }
    }
}

// The level's first physics step: every pre-cut hole has cut by now and no body has moved.
void PolygonIntersection::FixedUpdate() {
    if (!bodiesChecked_) {
        // Set before the call, so the check is not repeated even if it throws.
        bodiesChecked_ = true;
        BuriedBodies::Warn(*this);
    }
}

void PolygonIntersection::OnDestroy() {
    // Drops only this component's share; a holder of the pointer from GetMesh keeps the mesh
    // alive.
    mesh_.reset();
    if (meshFilter.Present()) {
        meshFilter->SetSharedMesh(nullptr);
    }
}

// Only the object's position is taken off, so its rotation and scale play no part here. With the
// origin at x = 2 and resolution 1024, a point at x = 2.5 lands on 512.
void PolygonIntersection::WorldToGrid(std::span<const Vec2> points, Ring& result) const {
    result.clear();
    result.reserve(points.size());
    const Vec3 origin = GetTransform().Position();
    const auto scale = static_cast<float>(resolution);
    for (const Vec2& p : points) {
        result.push_back({Truncate((p.x - origin.x) * scale), Truncate((p.y - origin.y) * scale)});
    }
}

// The way back leaves the origin out, because collider paths and mesh vertices are local to the
// object: 512 at resolution 1024 gives 0.5.
void PolygonIntersection::GridToLocal(const Ring& ring, std::vector<Vec2>& result) const {
    result.clear();
    result.reserve(ring.size());
    const float inv = 1.0f / static_cast<float>(resolution);
    for (const GridPoint& p : ring) {
        result.emplace_back(static_cast<float>(p.X) * inv, static_cast<float>(p.Y) * inv);
    }
}

// Fewer than three ring points in all (everything dug away) triangulate to nothing, so the
// ground then has no outline paths and an empty mesh, and nothing is raised.
void PolygonIntersection::UpdateShape() {
    ++shapeUpdates_;
    RebuildOutline();
    triangulator_.Update(polygons_, change_, triangulation_);
    const std::size_t vertexCount = triangulation_.vertices.size();
    if (vertexCount > MaxMeshVertices) {
        throw std::out_of_range("The result has more vertices (" + std::to_string(vertexCount) +
                                ") than the maximum allowed (" + std::to_string(MaxMeshVertices) +
                                ")");
    }
    RebuildMesh();
}

void PolygonIntersection::RebuildOutline() {
    if (!polygonCollider.Present()) {
        return;
    }
    PolygonCollider2D& collider = *polygonCollider;
    // Switched off while the paths are replaced one by one and on again at the end, so a
    // half-replaced outline is not in force.
    collider.SetEnabled(false);
    // Points are counted over all rings together; below three, the path count of 0 also removes
    // the old paths.
    const std::size_t count = CountPoints(polygons_) < 3 ? 0 : polygons_.size();
    collider.SetPathCount(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i) {
        GridToLocal(polygons_[i], polygonBuffer_);
        collider.SetPath(static_cast<int>(i), polygonBuffer_);
    }
    collider.SetEnabled(true);
}

std::size_t PolygonIntersection::CountPoints(const RingSet& rings) {
    std::size_t count = 0;
    for (const Ring& ring : rings) {
        count += ring.size();
    }
    return count;
}

void PolygonIntersection::RebuildMesh() {
    const float inv = 1.0f / static_cast<float>(resolution);
    std::vector<Vec3> positions;
    positions.reserve(triangulation_.vertices.size());
    for (const Triangulation::Vertex& v : triangulation_.vertices) {
        positions.emplace_back(static_cast<float>(v.x) * inv, static_cast<float>(v.y) * inv, 0.0f);
    }
    std::vector<Vec3> normals(positions.size(), Vec3(0.0f, 0.0f, -1.0f));

    // The filter picks triangles only. The vertex list stays whole, because the triangles index
    // into it.
    filter_.Filter(polygons_, triangulation_, kept_);
    std::vector<std::uint16_t> indices;
    indices.reserve(kept_.size() * 3);
    for (const Triangulation::Triangle& t : kept_) {
        // Reversed: clockwise with y up faces the camera, which looks along +z.
        indices.push_back(static_cast<std::uint16_t>(t[2]));
        indices.push_back(static_cast<std::uint16_t>(t[1]));
        indices.push_back(static_cast<std::uint16_t>(t[0]));
    }

    mesh_->Clear();
    mesh_->SetSubMesh(0, Mesh::SubMesh{});
    // Copied before the positions are moved away. Texture coordinates equal local positions, so
    // the texture stays in place as the ground is cut.
    std::vector<Vec3> uvs = positions;
    mesh_->SetPositions(std::move(positions));
    mesh_->SetUVs(std::move(uvs));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetIndices(std::move(indices), 0);
}

void PolygonIntersection::AddPolygonHole(std::span<const Vec2> polygon) {
    // Conversion comes before clipping, so a point refused by Truncate throws while the rings are
    // still untouched.
    WorldToGrid(polygon, pathBuffer_);
    clipper_.Difference(polygons_, pathBuffer_, polygons_, &change_);
    ++revision_;
}

// The angle grows by repeated addition, as the corners have always been placed.
void PolygonIntersection::AddCircleHole(Vec2 position, float radius, int sides) {
    polygonBuffer_.clear();
    // Corners lie on the circle, so the flat sides run slightly inside it: 30 sides are 12 degrees
    // apart and come as near as about 0.995 of the radius.
    const float step = TwoPi / static_cast<float>(sides);
    float angle = 0.0f;
    for (int i = 0; i < sides; ++i) {
        polygonBuffer_.emplace_back(position.x + std::cos(angle) * radius,
                                    position.y + std::sin(angle) * radius);
        angle += step;
    }
    // The span views polygonBuffer_, so AddPolygonHole must not write to that buffer; it converts
    // into pathBuffer_ instead.
    AddPolygonHole(polygonBuffer_);
}

void PolygonIntersection::AddLineHole(Vec2 start, Vec2 end, float thickness) {
    // The thickness is measured to each side of the line, so the strip is twice as wide. From (0,
    // 0) to (4, 0) with 0.5, n is (0, 0.5) and the strip spans y from -0.5 to 0.5.
    const Vec2 n = Normalized(Vec2(start.y - end.y, end.x - start.x)) * thickness;
    polygonBuffer_.clear();
    polygonBuffer_.push_back(start - n);
    polygonBuffer_.push_back(end - n);
    polygonBuffer_.push_back(end + n);
    polygonBuffer_.push_back(start + n);
    AddPolygonHole(polygonBuffer_);
}

Vec2 PolygonIntersection::ColliderToWorld(const Transform& transform, Vec2 local) {
    const Vec3 world = transform.TransformPoint(Vec3(local, 0.0f));
    return Vec2(world.x, world.y);
}

// Bottom-left, top-left, top-right, bottom-right of a box of the collider's own frame, in world.
std::array<Vec2, 4> PolygonIntersection::WorldCorners(const Collider2D& collider, Vec2 boxSize) {
    // Each corner goes through the transform by itself, so a rotated or stretched box is cut as it
    // stands in the world.
    const Transform& transform = collider.GetTransform();
    const Vec2 corner = collider.Offset() - boxSize * 0.5f;
    return {ColliderToWorld(transform, corner),
            ColliderToWorld(transform, Vec2(corner.x, corner.y + boxSize.y)),
            ColliderToWorld(transform, Vec2(corner.x + boxSize.x, corner.y + boxSize.y)),
            ColliderToWorld(transform, Vec2(corner.x + boxSize.x, corner.y))};
}

void PolygonIntersection::AddColliderHole(const BoxCollider2D& box) {
    const std::array<Vec2, 4> corners = WorldCorners(box, box.Size());
    AddPolygonHole(corners);
}

void PolygonIntersection::AddColliderHole(const CapsuleCollider2D& capsule, int circlesSides) {
    const auto [bl, tl, tr, br] = WorldCorners(capsule, capsule.Size());
    const bool horizontal = capsule.Direction() == CapsuleDirection2D::Horizontal;
    // Measured between world corners, so the object's scale is included; across is the capsule's
    // width and along its full length with both caps.
    const float across = glm::length(horizontal ? bl - tl : bl - br);
    const float along = glm::length(horizontal ? bl - br : bl - tl);
    const Vec2 a = horizontal ? (bl + tl) * 0.5f : (bl + br) * 0.5f;
    const Vec2 b = horizontal ? (tr + br) * 0.5f : (tl + tr) * 0.5f;
    const float r = across * 0.5f;
    // A horizontal 4 by 2 capsule centred on (0, 0) has a = (-2, 0), b = (2, 0) and r = 1. The
    // ends move in to (-1, 0) and (1, 0), where the circles go, and the strip joins them. One no
    // longer than it is wide becomes a single circle.
    if (along - across > 0.0f) {
        const Vec2 d = Normalized(b - a);
        const Vec2 a2 = a + d * r;
        const Vec2 b2 = b - d * r;
        // These are separate cuts, so their overlap stays cut, unlike overlapping paths within one
        // clip set.
        AddCircleHole(a2, r, circlesSides);
        AddCircleHole(b2, r, circlesSides);
        AddLineHole(a2, b2, r);
    } else {
        AddCircleHole((a + b) * 0.5f, r, circlesSides);
    }
}

void PolygonIntersection::AddColliderHole(const CircleCollider2D& circle, int sides) {
    const Bounds2D bounds = circle.WorldBounds();
    AddCircleHole(bounds.Center(), bounds.Extents().x, sides);
}

// All paths go to the clipper as one clip set, so where they overlap nothing is cut.
void PolygonIntersection::AddColliderHole(const PolygonCollider2D& polygon) {
    const Transform& transform = polygon.GetTransform();
    const int count = polygon.PathCount();
    // Resized to the exact path count, so rings left from an earlier, larger collider do not join
    // this cut.
    clipBuffer_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        polygonBuffer_.clear();
        for (const Vec2& p : polygon.Path(i)) {
            // The offset belongs to the collider's own frame, so it is added before the transform.
            polygonBuffer_.push_back(ColliderToWorld(transform, p + polygon.Offset()));
        }
        WorldToGrid(polygonBuffer_, clipBuffer_[static_cast<std::size_t>(i)]);
    }
    clipper_.Difference(polygons_, clipBuffer_, polygons_, &change_);
    ++revision_;
}

}  // namespace tf
