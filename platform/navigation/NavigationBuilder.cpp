/*
 * Turns a triangle soup into a Detour mesh in one straight run: settings and input are checked,
 * the soup is cut into voxels, the voxels into regions, and the regions into polygons. The
 * checking and Recast steps are free functions that return an empty optional on success or a
 * reason on failure, and Build stops at the first reason. When drops are found, Detour data is
 * made twice from the same polygons: a plain mesh to place the link ends on, then the mesh that is
 * returned, with the links in it.
 */
#include "platform/navigation/NavigationBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "Recast.h"
#include "platform/navigation/NavigationMesh.h"
#include "platform/navigation/internal/DropLinks.h"
#include "platform/navigation/internal/RecastHooks.h"

namespace tf {
namespace {

// Largest size of a coordinate, either sign. ReadSoup's error text spells it out as 100000, so
// change both together.
constexpr float MaxCoordinate = 1.0e5f;
// Voxel columns in the grid; far beyond any level, well inside Recast's own limits.
constexpr long long MaxColumns = 4ll << 20;
// The one polygon flag in use. Walkable polygons get it in Outline and drop links in PlaceLinks,
// so a Detour filter that includes this bit lets a path use both.
constexpr unsigned short WalkFlag = 1;
// Search nodes per query; a Detour path search that runs out of them ends with a partial path.
constexpr int QueryNodes = 2048;

// Frees a Recast object when its scope ends, which covers every early error return in Build.
// Copying is deleted because two owners would free the same object twice. The pointer may be null
// after a failed allocation, so test p before using it.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* raw) : p(raw) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};
using Heightfield = Owned<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = Owned<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = Owned<rcContourSet, rcFreeContourSet>;
using PolyMesh = Owned<rcPolyMesh, rcFreePolyMesh>;
using PolyMeshDetail = Owned<rcPolyMeshDetail, rcFreePolyMeshDetail>;

// A Problem converts to the result type, so callers can return this directly.
NavigationBuild Failed(std::string why) {
    return Problem{.message = "navigation mesh not built: " + std::move(why)};
}

// Both bounds are included; NaN and the infinities are refused.
bool Within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Reports the first setting out of range. The lower bounds of the two cell sizes also keep
// MakeConfig from dividing by zero.
std::optional<std::string> CheckSettings(const NavigationSettings& s) {
    struct Rule {
        const char* name;
        float value;
        float low;
        float high;
    };
    // stripHalfWidth has no row because MakeConfig copes with any value: zero, negative and NaN
    // fail its test and mean the whole depth, and a huge one is cut back to the ground's bounds.
    const Rule rules[] = {
        {"agentRadius", s.agentRadius, 0.0f, 10.0f}, {"agentHeight", s.agentHeight, 0.01f, 100.0f},
        {"maxClimb", s.maxClimb, 0.0f, 10.0f},       {"maxSlope", s.maxSlope, 0.0f, 89.0f},
        {"dropHeight", s.dropHeight, 0.0f, 100.0f},  {"cellSize", s.cellSize, 0.01f, 1.0f},
        {"cellHeight", s.cellHeight, 0.01f, 1.0f}};
    for (const Rule& rule : rules) {
        if (!Within(rule.value, rule.low, rule.high)) {
            return std::string(rule.name) + " must lie in [" + std::to_string(rule.low) + ", " +
                   std::to_string(rule.high) + "], got " + std::to_string(rule.value);
        }
    }
    return std::nullopt;
}

// The soup as Recast reads it, degenerate triangles dropped.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
};

// Copies every point, used by a triangle or not, so the indices stay valid without renumbering.
// Unused points therefore still widen the bounds of the grid. On failure the soup is left partly
// filled and Build discards it.
std::optional<std::string> ReadSoup(std::span<const Vec3> points,
                                    std::span<const std::int32_t> triangles, Soup& soup) {
    // The loop below reads three indices at a time and would run past the end of a partial triple.
    // An empty list passes here and ends in the error about having no area.
    if (triangles.size() % 3 != 0) {
        return "the triangle list holds " + std::to_string(triangles.size()) +
               " indices, not a multiple of 3";
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i];
        for (int k = 0; k < 3; ++k) {
            if (!Within(p[k], -MaxCoordinate, MaxCoordinate)) {
                return "point " + std::to_string(i) + " is not finite or beyond +-100000";
            }
        }
        soup.verts.insert(soup.verts.end(), {p.x, p.y, p.z});
    }
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const std::int32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        for (const std::int32_t index : {a, b, c}) {
            if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
                return "triangle " + std::to_string(t / 3) + " names point " +
                       std::to_string(index) + " of " + std::to_string(points.size());
            }
        }
        const Vec3 n = glm::cross(points[b] - points[a], points[c] - points[a]);
        // The cross product is twice the triangle's area long, so its square at 1e-12 means an
        // area of 5e-7; anything up to that is dropped. A triangle that names the same point twice
        // has a zero product and goes too.
        if (glm::dot(n, n) > 1.0e-12f) {
            soup.tris.insert(soup.tris.end(), {a, b, c});
        }
    }
    if (soup.tris.empty()) {
        return "the ground has no triangle with an area";
    }
    return std::nullopt;
}

// Converts world units into voxels, rounding against the walker: height and radius go up, climb
// goes down. The default settings give 16 voxels of height, 4 of climb and 2 of radius; a radius
// of 0.31 would already take 3.
rcConfig MakeConfig(const NavigationSettings& s, const Soup& soup) {
    rcConfig cfg;
    // Fields not set below, such as the border size, stay zero.
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Four world units counted in cells, 26 at the default cell size.
    cfg.maxEdgeLen = static_cast<int>(4.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, not world units, so they cover less ground as cellSize shrinks. At
    // 0.15 a cell is 0.0225 square units, which makes them 0.18 and 9.
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 400;
    // Six is the most corners Detour takes per polygon; it refuses a mesh with more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(soup.verts.data(), static_cast<int>(soup.verts.size() / 3), cfg.bmin, cfg.bmax);
    // Trims the box around its middle depth and never widens it. Ground from z 0 to 10 with a half
    // width of 1 keeps 4 to 6.
    if (s.stripHalfWidth > 0.0f) {
        const float middle = (cfg.bmin[2] + cfg.bmax[2]) * 0.5f;
        cfg.bmin[2] = std::max(cfg.bmin[2], middle - s.stripHalfWidth);
        cfg.bmax[2] = std::min(cfg.bmax[2], middle + s.stripHalfWidth);
    }
    // Room above the highest floor for the walker standing on it.
    cfg.bmax[1] += s.agentHeight;
    // Needs the final bounds, so it comes after the trimming. The resulting height counts columns
    // along z, not levels upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

std::optional<std::string> CheckGrid(const rcConfig& cfg) {
    // Multiplied in 64 bits: the coordinate and cell size limits allow some 20 million cells a
    // side, whose product overflows an int.
    const long long columns = static_cast<long long>(cfg.width) * cfg.height;
    // Ground thinner than half a cell rounds to zero columns and is refused here as well.
    if (cfg.width <= 0 || cfg.height <= 0 || columns > MaxColumns) {
        return "the ground spans " + std::to_string(cfg.width) + " x " +
               std::to_string(cfg.height) + " voxel columns, more than " +
               std::to_string(MaxColumns);
    }
    const float levels = (cfg.bmax[1] - cfg.bmin[1]) / cfg.ch;
    // Span heights are stored in few bits, so the levels plus the walker's clearance must fit
    // below Recast's maximum. The negated comparison also refuses NaN.
    if (!(levels < static_cast<float>(RC_SPAN_MAX_HEIGHT - cfg.walkableHeight - 1))) {
        return "the ground is " + std::to_string(cfg.bmax[1] - cfg.bmin[1]) +
               " high, more voxels than Recast counts";
    }
    return std::nullopt;
}

// The triangles into one row of columns across x, in the middle of the grid's depth, copied
// into every row: a soup pushed out along z looks the same in each, at a tenth of the work.
bool RasteriseOneRow(rcContext& ctx, const rcConfig& cfg, const Soup& soup,
                     const std::vector<unsigned char>& areas, rcHeightfield& solid) {
    float low[3] = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
    float high[3] = {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]};
    // One cell of depth centred on the middle: bounds of 0 to 3 with cells of 0.15 give a row from
    // 1.425 to 1.575.
    low[2] = (cfg.bmin[2] + cfg.bmax[2] - cfg.cs) * 0.5f;
    high[2] = low[2] + cfg.cs;
    rcHeightfield row;
    // The row shares the full grid's floor height, cell sizes and x bounds, so its columns and
    // span heights can be copied below without conversion.
    if (!rcCreateHeightfield(&ctx, row, cfg.width, 1, low, high, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                              soup.tris.data(), areas.data(),
                              static_cast<int>(soup.tris.size() / 3), row, cfg.walkableClimb)) {
        return false;
    }
    for (int x = 0; x < cfg.width; ++x) {
        for (const rcSpan* span = row.spans[x]; span != nullptr; span = span->next) {
            for (int z = 0; z < cfg.height; ++z) {
                if (!rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(span->smin),
                               static_cast<unsigned short>(span->smax),
                               static_cast<unsigned char>(span->area), cfg.walkableClimb)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The soup into the voxel grid, its floors into regions; why not, if it fails.
std::optional<std::string> Voxelise(rcContext& ctx, const rcConfig& cfg, const Soup& soup,
                                    bool extruded, rcHeightfield& solid,
                                    rcCompactHeightfield& chf) {
    const int nv = static_cast<int>(soup.verts.size() / 3);
    const int nt = static_cast<int>(soup.tris.size() / 3);
    // Marking sets just the triangles that face up within the slope limit. The rest keep the null
    // area: they are still voxelised and block the way, but are no floor.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch)) {
        return "out of memory for the voxel grid";
    }
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(),
                            nt, areas.data());
    const bool rasterised =
        extruded ? RasteriseOneRow(ctx, cfg, soup, areas, solid)
                 : rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(),
                                        nt, solid, cfg.walkableClimb);
    if (!rasterised) {
        return "the triangles could not be voxelised";
    }
    // Lets the walker step onto low obstacles by marking their tops walkable. It must run before
    // the clearance filter, which then clears those tops that have too little room above them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    // No ledge filter: erosion already keeps the walker a radius back from every drop, since a
    // lower neighbour is no walkable connection.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    // The order matters: erosion shrinks the floor first, the distance field measures what is
    // left, and the regions grow from those distances. The first failure skips the rest.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf) || !rcBuildDistanceField(&ctx, chf) ||
        !rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return "the floors could not be split into regions";
    }
    return std::nullopt;
}

// Traces the regions into contours, joins them into polygons and samples their heights.
std::optional<std::string> Outline(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf,
                                   rcContourSet& contours, rcPolyMesh& polys,
                                   rcPolyMeshDetail& detail) {
    // Recast counts an empty result as success, so zero contours, and zero polygons below, are
    // tested separately.
    if (!rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, contours) ||
        contours.nconts == 0) {
        return "no floor is wide and high enough for the agent";
    }
    if (!rcBuildPolyMesh(&ctx, contours, cfg.maxVertsPerPoly, polys) || polys.npolys == 0 ||
        polys.nverts < 3) {
        return "no floor is wide and high enough for the agent";
    }
    // Corner indices are 16 bits wide and 0xffff is kept as the null index, so 65534 corners pass
    // and 65535 do not.
    if (polys.nverts >= 0xffff) {
        return "the floors need " + std::to_string(polys.nverts) + " corners, Detour holds 65534";
    }
    if (!rcBuildPolyMeshDetail(&ctx, polys, chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               detail)) {
        return "the floors' heights could not be sampled";
    }
    // Recast leaves the flags at zero, and a Detour filter passes over a polygon without a flag it
    // includes.
    for (int i = 0; i < polys.npolys; ++i) {
        polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;
    }
    return std::nullopt;
}

// Parallel arrays in the layout Detour reads: one entry per link in each, except verts, which
// holds six floats per link, the ledge and then the landing.
struct Links {
    std::vector<float> verts;
    std::vector<float> radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> directions;
    std::vector<unsigned int> ids;

    int Count() const { return static_cast<int>(radii.size()); }
};

// The result borrows the arrays of polys, detail and links, which must outlive the call to Link.
// An empty Links is not pointed to, so Build can pass a temporary one.
dtNavMeshCreateParams MakeParams(const rcConfig& cfg, const NavigationSettings& s,
                                 const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                                 const Links& links) {
    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    if (links.Count() > 0) {
        params.offMeshConVerts = links.verts.data();
        params.offMeshConRad = links.radii.data();
        params.offMeshConFlags = links.flags.data();
        params.offMeshConAreas = links.areas.data();
        params.offMeshConDir = links.directions.data();
        params.offMeshConUserID = links.ids.data();
        params.offMeshConCount = links.Count();
    }
    // Detour wants these in world units, so they come from the settings and not from the voxel
    // counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    // Polygon corners are stored as cell counts from the bounds of polys, so those bounds must go
    // with them.
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    return params;
}

// A Detour mesh and its query over the polygons; nullptr when Detour refuses them.
std::unique_ptr<NavigationMesh> Link(dtNavMeshCreateParams& params, int dropLinks) {
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // The mesh takes over the data when init succeeds and frees it with itself. Until then the
    // data is still ours, so this branch frees both; the query's failure below must free the mesh
    // alone.
    if (mesh == nullptr || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (query == nullptr || dtStatusFailed(query->init(mesh, QueryNodes))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return std::make_unique<NavigationMesh>(mesh, query, dropLinks);
}

// Both ends of every candidate moved onto the plain mesh; ends that find no floor, or that land
// back where they started, are dropped, and so are near copies of a kept link.
Links PlaceLinks(const std::vector<DropLink>& found, const NavigationMesh& plain,
                 const NavigationSettings& s) {
    Links links;
    // Erosion keeps the mesh a radius away from walls, so an end may lie that far off it, plus a
    // cell of rounding. The defaults search 0.45 across and 0.25 up and down.
    const Vec3 reach(s.agentRadius + s.cellSize, s.maxClimb + s.cellHeight,
                     s.agentRadius + s.cellSize);
    const float close = 2.0f * s.cellSize;
    for (const DropLink& link : found) {
        const auto ledge = plain.Nearest(link.ledge, reach);
        const auto landing = plain.Nearest(link.landing, reach);
        // Compared after both ends have moved, since snapping can bring them together. With a
        // climb of 0.2, a ledge at 1.0 and a landing at 0.85 make no link.
        if (!ledge || !landing || ledge->y - landing->y <= s.maxClimb) {
            continue;
        }
        bool copy = false;
        // Both ends must be close to count as a copy, so one ledge may keep links to two separate
        // landings. The first candidate found wins.
        for (int i = 0; i < links.Count() && !copy; ++i) {
            const float* v = &links.verts[static_cast<std::size_t>(i) * 6];
            copy = glm::distance(Vec3(v[0], v[1], v[2]), *ledge) < close &&
                   glm::distance(Vec3(v[3], v[4], v[5]), *landing) < close;
        }
        if (copy) {
            continue;
        }
        links.verts.insert(links.verts.end(),
                           {ledge->x, ledge->y, ledge->z, landing->x, landing->y, landing->z});
        links.radii.push_back(s.agentRadius);
        links.flags.push_back(WalkFlag);
        links.areas.push_back(RC_WALKABLE_AREA);
        // Zero makes the link one-way, from its first point to its second, which is why the ledge
        // is stored first.
        links.directions.push_back(0);
        // Read after the radius was added, so ids start at 1.
        links.ids.push_back(static_cast<unsigned int>(links.radii.size()));
    }
    return links;
}

}  // namespace

// The settings are not checked here; Build does that on each call and reports a bad one as an
// error.
NavigationBuilder::NavigationBuilder(const NavigationSettings& settings) : settings_(settings) {}

NavigationBuild NavigationBuilder::Build(std::span<const Vec3> points,
                                         std::span<const std::int32_t> triangles) const {
    // Comes before any Recast call, so that a failed assertion already finds the hooks in place.
    RecastHooks::Install();
    if (std::optional<std::string> bad = CheckSettings(settings_)) {
        return Failed(*bad);
    }
    Soup soup;
    if (std::optional<std::string> bad = ReadSoup(points, triangles, soup)) {
        return Failed(*bad);
    }
    const rcConfig cfg = MakeConfig(settings_, soup);
    if (std::optional<std::string> bad = CheckGrid(cfg)) {
        return Failed(*bad);
    }
    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    CompactHeightfield chf(rcAllocCompactHeightfield());
    ContourSet contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!solid.p || !chf.p || !contours.p || !polys.p || !detail.p) {
        return Failed("out of memory");
    }
    if (std::optional<std::string> bad =
            Voxelise(ctx, cfg, soup, settings_.extrudedAlongZ, *solid.p, *chf.p)) {
        return Failed(*bad);
    }
    if (std::optional<std::string> bad =
            Outline(ctx, cfg, *chf.p, *contours.p, *polys.p, *detail.p)) {
        return Failed(*bad);
    }
    // A mesh without links comes first because PlaceLinks needs its nearest-point search to put
    // the link ends on real floor.
    dtNavMeshCreateParams plainParams = MakeParams(cfg, settings_, *polys.p, *detail.p, Links{});
    std::unique_ptr<NavigationMesh> plain = Link(plainParams, 0);
    if (!plain) {
        return Failed("Detour refused the floors");
    }
    const Links links =
        PlaceLinks(DropLinks(*polys.p, *solid.p, settings_).Find(), *plain, settings_);
    // Without links the plain mesh is already the answer, so the second build is skipped.
    if (links.Count() == 0) {
        return NavigationBuild(std::move(plain));
    }
    // Detour copied the polygons into its own buffer for the plain mesh, so the same Recast output
    // can be used again. The plain mesh is freed on return.
    dtNavMeshCreateParams params = MakeParams(cfg, settings_, *polys.p, *detail.p, links);
    std::unique_ptr<NavigationMesh> linked = Link(params, links.Count());
    if (!linked) {
        return Failed("Detour refused the drop links");
    }
    return NavigationBuild(std::move(linked));
}

}  // namespace tf
