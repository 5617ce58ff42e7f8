/*
 * Answers questions about a finished Detour mesh: how many polygons and separate islands it has,
 * which point lies nearest, and whether one place can be reached from another. The counts read the
 * polygons and links of tile 0 directly, while the point and path questions go through the shared
 * query object. Both place questions first snap their input to a polygon within the given half
 * extents and give up when none is found.
 */
#include "platform/navigation/NavigationMesh.h"

#include <numeric>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"

namespace tf {
namespace {

// A route of more polygons than this comes back cut short of its goal, so Reaches answers false
// for it.
constexpr int MaxPath = 512;

// Finds the representative of i's group in a union-find forest, where a root is its own parent.
// Each step also points i at its grandparent, which keeps later walks short.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

}  // namespace

NavigationMesh::NavigationMesh(dtNavMesh* mesh, dtNavMeshQuery* query, int dropLinks)
    : mesh_(mesh), query_(query), dropLinks_(dropLinks) {}

// The query points into the mesh, so it goes first.
NavigationMesh::~NavigationMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavigationMesh::PolygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (tile == nullptr || tile->header == nullptr) {
        return 0;
    }
    // Detour stores each off-mesh connection as a polygon of its own, hence the subtraction.
    return tile->header->polyCount - tile->header->offMeshConCount;
}

int NavigationMesh::IslandCount() const {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (tile == nullptr || tile->header == nullptr) {
        return 0;
    }
    const int count = tile->header->polyCount;
    // Sized for every polygon, drop links included, because a link's polygon is what ties the
    // ledge to the landing. With floors 0 and 1 and drop polygon 2 between them, all three end
    // under one root and count as one island.
    std::vector<int> parent(static_cast<std::size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < count; ++i) {
        for (unsigned int k = tile->polys[i].firstLink; k != DT_NULL_LINK;
             k = tile->links[k].next) {
            const int j = static_cast<int>(mesh.decodePolyIdPoly(tile->links[k].ref));
            parent[Root(parent, i)] = Root(parent, j);
        }
    }
    // Drop links join groups but are no floor of their own.
    std::vector<char> seen(static_cast<std::size_t>(count), 0);
    int islands = 0;
    for (int i = 0; i < count; ++i) {
        if (tile->polys[i].getType() != DT_POLYTYPE_GROUND) {
            continue;
        }
        char& mark = seen[static_cast<std::size_t>(Root(parent, i))];
        islands += mark == 0 ? 1 : 0;
        mark = 1;
    }
    return islands;
}

std::optional<Vec3> NavigationMesh::Nearest(const Vec3& point, const Vec3& reach) const {
    const dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    const float centre[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    // A search that finds nothing still succeeds, with a zero reference, so both have to be
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(centre, extents, &filter, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    return Vec3(nearest[0], nearest[1], nearest[2]);
}

bool NavigationMesh::Reaches(const Vec3& from, const Vec3& to, const Vec3& reach) const {
    const dtQueryFilter filter;
    const float extents[3] = {reach.x, reach.y, reach.z};
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float onStart[3];
    float onEnd[3];
    if (dtStatusFailed(query_->findNearestPoly(a, extents, &filter, &start, onStart)) ||
        dtStatusFailed(query_->findNearestPoly(b, extents, &filter, &end, onEnd)) || start == 0 ||
        end == 0) {
        return false;
    }
    dtPolyRef path[MaxPath];
    int length = 0;
    const dtStatus status =
        query_->findPath(start, end, onStart, onEnd, &filter, path, &length, MaxPath);
    // Detour reports success even when it only got as near as it could. The partial flag and the
    // last polygon tell a full route from such an attempt.
    return dtStatusSucceed(status) && (status & DT_PARTIAL_RESULT) == 0 && length > 0 &&
           path[length - 1] == end;
}

}  // namespace tf
