/*
 * Holds a triangle mesh as points and index triples, and checks new data before storing it, so the
 * stored indices name stored points. Each setter marks the shape changed, and BuildShape later
 * passes the arrays to the sink.
 */
#include "platform/physics3d/MeshCollider3D.h"
#include "platform/physics/FieldCheck.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics3d/PhysicsLimits3D.h"
#include "platform/physics3d/ShapeSink3D.h"

namespace tf {

const FieldTable& MeshCollider3D::Fields() {
    static const FieldTable table = FieldTable::Extend<MeshCollider3D, Collider3D>(
        Field::Property<MeshCollider3D>("points", &MeshCollider3D::Points,
                                        &MeshCollider3D::SetPoints),
        Field::Property<MeshCollider3D>("triangles", &MeshCollider3D::Triangles,
                                        &MeshCollider3D::SetTriangles));
    return table;
}

void MeshCollider3D::CheckPoints(std::span<const Vec3> points) const {
    if (points.size() > static_cast<std::size_t>(PhysicsLimits3D::MaxMeshPoints)) {
        throw std::invalid_argument(
            FieldCheck::Error(*this, "points",
                              "has " + std::to_string(points.size()) + " points, more than " +
                                  std::to_string(PhysicsLimits3D::MaxMeshPoints)));
    }
    for (const Vec3& point : points) {
        FieldCheck::Point(*this, "points", point, PhysicsLimits3D::MaxPosition);
    }
}

void MeshCollider3D::CheckTriangles(std::span<const std::int32_t> triangles,
                                    std::size_t pointCount) const {
    // An empty list passes, since 0 % 3 is 0. The caller chooses pointCount: SetPoints and SetMesh
    // pass the size of the incoming points, not of the stored ones.
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument(FieldCheck::Error(
            *this, "triangles",
            "must hold whole index triples, got " + std::to_string(triangles.size()) + " indices"));
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const std::int32_t index = triangles[i];
        // Valid indices run from 0 to pointCount - 1: with 4 points, 3 passes and 4 throws.
        if (index < 0 || static_cast<std::size_t>(index) >= pointCount) {
            throw std::invalid_argument(FieldCheck::Error(
                *this, "triangles",
                "entry " + std::to_string(i) + " is " + std::to_string(index) +
                    ", not one of the " + std::to_string(pointCount) + " points"));
        }
    }
}

// Content sets the points first; triangles naming points that are not there yet fail then.
void MeshCollider3D::SetPoints(const std::vector<Vec3>& points) {
    CheckPoints(points);
    // Fewer points could strand the stored triangles: if one uses index 5, a new set of 5 points
    // throws and the old points stay.
    if (!triangles_.empty()) {
        CheckTriangles(triangles_, points.size());
    }
    points_ = points;
    ShapeChanged();
}

void MeshCollider3D::SetTriangles(const std::vector<std::int32_t>& triangles) {
    CheckTriangles(triangles, points_.size());
    triangles_ = triangles;
    ShapeChanged();
}

void MeshCollider3D::SetMesh(std::span<const Vec3> points,
                             std::span<const std::int32_t> triangles) {
    // Both checks run before either array is assigned, so a throw leaves the old mesh whole.
    // Calling SetPoints and then SetTriangles would not do the same: the old triangles would be
    // tested against the new points, and a smaller mesh could fail.
    CheckPoints(points);
    CheckTriangles(triangles, points.size());
    points_.assign(points.begin(), points.end());
    triangles_.assign(triangles.begin(), triangles.end());
    ShapeChanged();
}

void MeshCollider3D::BuildShape(ShapeSink3D& sink, const Vec3& scale) const {
    // No triangles is an ordinary state, as between SetPoints and SetTriangles, so it gives no
    // shape and no warning.
    if (triangles_.empty()) {
        return;
    }
    // The points and offset go in unscaled with the scale beside them, whereas the box and capsule
    // scale their sizes first.
    if (!sink.AddMesh(points_, triangles_, Offset(), scale)) {
        Log::Warning(FieldCheck::Error(*this, "triangles", "make no mesh; no shape"));
    }
}

}  // namespace tf
