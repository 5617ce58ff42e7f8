/*
 * Stores closed paths and turns each into shapes whose kind depends on the body: outlines where
 * the body is not dynamic, convex pieces where it is. SetPaths and SetPoints work through
 * SetPathCount and SetPath, which check their input and mark the shape dirty. Paths are built one
 * at a time, so each is merged and split without regard to the others.
 */
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics2d/ColliderPlacement2D.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/physics2d/ShapeSink2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"
#include "platform/physics2d/internal/ConvexDecomposition2D.h"
#include "platform/physics2d/internal/Outline2D.h"

namespace tf {

const FieldTable& PolygonCollider2D::Fields() {
    static const FieldTable table =
        FieldTable::Extend<PolygonCollider2D, Collider2D>(Field::Property<PolygonCollider2D>(
            "paths", &PolygonCollider2D::Paths, &PolygonCollider2D::SetPaths));
    return table;
}

void PolygonCollider2D::SetPaths(const std::vector<std::vector<Vec2>>& paths) {
    // The count comes first because SetPath rejects an index that has no path yet.
    SetPathCount(static_cast<int>(paths.size()));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SetPath(static_cast<int>(i), paths[i]);
    }
}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        throw std::invalid_argument(FieldCheck::Error(*this, "path count", "must be 0 or more"));
    }
    // Paths below the new count keep their points: going from 3 to 2 drops the last one, going
    // from 3 to 4 adds an empty one.
    paths_.resize(static_cast<size_t>(count));
    ShapeChanged();
}

void PolygonCollider2D::CheckIndex(int index) const {
    // With no paths every index fails, 0 included.
    if (index < 0 || index >= PathCount()) {
        throw std::out_of_range(
            FieldCheck::Error(*this, "path " + std::to_string(index),
                              "is outside 0.." + std::to_string(PathCount() - 1)));
    }
}

const std::vector<Vec2>& PolygonCollider2D::Path(int index) const {
    CheckIndex(index);
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vec2> points) {
    CheckIndex(index);
    for (const Vec2& point : points) {
        FieldCheck::Point(*this, "path " + std::to_string(index), point,
                          PhysicsLimits2D::MaxPosition);
    }
    paths_[static_cast<size_t>(index)].assign(points.begin(), points.end());
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
    SetPathCount(1);
    SetPath(0, points);
}

void PolygonCollider2D::BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const {
    std::vector<Vec2> placed;
    for (int i = 0; i < PathCount(); ++i) {
        // The buffer is reused, so it must be emptied or the last path's points would run on into
        // this one.
        placed.clear();
        for (const Vec2& point : paths_[static_cast<size_t>(i)]) {
            placed.push_back(placement.Place(point + Offset()));
        }
        BuildPath(sink, i, placed);
    }
}

void PolygonCollider2D::BuildPath(ShapeSink2D& sink, int index,
                                  std::span<const Vec2> placed) const {
    // Box2D edges have no area, so they give a body no mass, and they do not collide with one
    // another. A dynamic body therefore gets solid convex pieces instead.
    if (!sink.OnDynamicBody()) {
        // Slivers left by digging are expected; they simply make no loop.
        sink.AddOutline(placed);
        return;
    }
    std::vector<Vec2> merged;
    Outline2D::CopyMerged(placed, MergeDistance, true, merged);
    std::vector<std::vector<Vec2>> pieces;
    // Box2D caps the corners of a polygon, hence the limit passed in. A false result is only
    // logged; whatever pieces were produced are still added below.
    if (!ConvexDecomposition2D::Split(merged, b2_maxPolygonVertices, pieces)) {
        Log::Warning(FieldCheck::Error(*this, "path " + std::to_string(index),
                                       "crosses itself; only part of it has a shape"));
    }
    for (const auto& piece : pieces) {
        sink.AddConvex(piece);
    }
}

}  // namespace tf
