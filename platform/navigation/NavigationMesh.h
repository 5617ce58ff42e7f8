#pragma once

#include <optional>

#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace tf {

// A built navigation mesh: the floors a walker can stand on, joined where it can walk from one
// to the next, and drop links where it can only fall. Made by NavigationBuilder; immutable.
class NavigationMesh {
public:
    // Takes ownership of both.
    NavigationMesh(dtNavMesh* mesh, dtNavMeshQuery* query, int dropLinks);
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // Walkable polygons (drop links not counted).
    int PolygonCount() const;
    int DropLinkCount() const { return dropLinks_; }
    // Groups of polygons that walking or a drop link joins, each link read both ways.
    int IslandCount() const;
    // The point of the mesh nearest to `point` within `reach` (half extents), if any.
    std::optional<Vec3> Nearest(const Vec3& point, const Vec3& reach) const;
    // Whether a walker at `from` can get to `to`, walking and dropping; both are first moved to
    // the mesh within `reach`.
    bool Reaches(const Vec3& from, const Vec3& to, const Vec3& reach) const;

    dtNavMesh& Detour() const { return *mesh_; }
    dtNavMeshQuery& Query() const { return *query_; }

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    int dropLinks_;
};

}  // namespace tf
