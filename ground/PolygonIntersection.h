#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/geometry/EvenOddFilter.h"
#include "platform/geometry/GridPoint.h"
#include "platform/geometry/RingClipper.h"
#include "platform/geometry/Triangulation.h"
#include "platform/geometry/Triangulator.h"

namespace tf {

class BoxCollider2D;
class CapsuleCollider2D;
class CircleCollider2D;
class Collider2D;
class FieldTable;
class Mesh;
class MeshFilter;
class PolygonCollider2D;

// The diggable ground: a set of integer rings on a grid of `resolution` units per world unit,
// with its origin at the object's position, read by the even-odd rule. Holes are cut from the
// rings at once; UpdateShape rebuilds the collision outline and the mesh from them.
class PolygonIntersection final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<PolygonCollider2D> polygonCollider;
    Ref<MeshFilter> meshFilter;
    // Width and height of the initial slab, world units.
    Vec2 size{1.0f, 1.0f};
    // Grid units per world unit.
    int resolution = 1024;

    // Rebuilds the outline (one path per ring) and the mesh from the rings; the triangulation
    // behind the mesh follows the cuts made since the last rebuild where it can. Raises
    // std::out_of_range when the mesh would need more than 65535 vertices; the outline is
    // rebuilt by then and the mesh keeps its previous geometry. Ground dug away to fewer than
    // three ring points has no outline paths and an empty mesh.
    void UpdateShape();

    // Cuts, each subtracting its shape from the rings at once; none rebuilds.
    void AddPolygonHole(std::span<const Vec2> polygon);
    void AddCircleHole(Vec2 position, float radius, int sides);
    void AddLineHole(Vec2 start, Vec2 end, float thickness);
    void AddColliderHole(const BoxCollider2D& box);
    void AddColliderHole(const CapsuleCollider2D& capsule, int circlesSides);
    void AddColliderHole(const CircleCollider2D& circle, int sides);
    void AddColliderHole(const PolygonCollider2D& polygon);

    // The rings, in grid units relative to the object's position.
    const RingSet& Polygons() const { return polygons_; }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    // Why the last UpdateShape triangulated the whole ground afresh, or None when it only
    // followed the cuts made since the one before.
    Triangulator::Rebuild LastRebuild() const { return triangulator_.LastRebuild(); }
    // Goes up whenever the rings change, so a follower (the 3D mirror) knows when to rebuild.
    std::uint64_t Revision() const { return revision_; }
    // How many times UpdateShape has run.
    int ShapeUpdates() const { return shapeUpdates_; }

    void Awake() override;
    // Lets the pre-cut holes that start with the ground cut, then rebuilds once.
    void Start() override;
    // On the first step only: warns of bodies the level placed inside the ground.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void WorldToGrid(std::span<const Vec2> points, Ring& result) const;
    void GridToLocal(const Ring& ring, std::vector<Vec2>& result) const;
    // Takes a point of the collider's own frame through its object's full transform.
    static Vec2 ColliderToWorld(const Transform& transform, Vec2 local);
    static std::array<Vec2, 4> WorldCorners(const Collider2D& collider, Vec2 boxSize);
    static std::size_t CountPoints(const RingSet& rings);
    void CutPendingHoles();
    void RebuildOutline();
    void RebuildMesh();

    std::shared_ptr<Mesh> mesh_;
    RingSet polygons_;
    std::vector<Vec2> polygonBuffer_;
    Ring pathBuffer_;
    RingSet clipBuffer_;
    RingClipper clipper_;
    // What the cuts since the last rebuild did to the ring edges.
    RingChange change_;
    Triangulator triangulator_;
    Triangulation triangulation_;
    EvenOddFilter filter_;
    std::vector<Triangulation::Triangle> kept_;
    bool bodiesChecked_ = false;
    std::uint64_t revision_ = 0;
    int shapeUpdates_ = 0;
};

}  // namespace tf
