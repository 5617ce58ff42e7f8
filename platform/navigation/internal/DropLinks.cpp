/*
 * Walks the open edges of the floor polygons and, at intervals along each, looks outward through
 * the voxel columns for a lower floor to fall to. Find picks the edges, FromEdge spaces the tries
 * and works out the outward direction, Blocked tests the way over the rim and LandingBelow the
 * fall itself. A try that fails any test leaves no link, and the total is capped.
 */
#include "platform/navigation/internal/DropLinks.h"

#include <cmath>
#include <limits>

#include "Recast.h"

namespace tf {
namespace {

// Ledges longer than this get a link per stretch of this length.
constexpr float LinkSpacing = 1.0f;
// A cap on the whole result, so both the polygon loop and the loop along an edge test it.
constexpr std::size_t MaxLinks = 1024;

}  // namespace

// The floors and voxels are kept by reference and must outlive this object; the settings are
// copied.
DropLinks::DropLinks(const rcPolyMesh& floors, const rcHeightfield& solid,
                     const NavigationSettings& settings)
    : floors_(floors), solid_(solid), settings_(settings) {}

// Polygon mesh vertices are whole grid steps from bmin, cs across and ch up, and are turned into
// world units here.
Vec3 DropLinks::Corner(const unsigned short* polygon, int corner) const {
    const unsigned short* v = &floors_.verts[polygon[corner] * 3];
    return Vec3(floors_.bmin[0] + static_cast<float>(v[0]) * floors_.cs,
                floors_.bmin[1] + static_cast<float>(v[1]) * floors_.ch,
                floors_.bmin[2] + static_cast<float>(v[2]) * floors_.cs);
}

std::vector<DropLink> DropLinks::Find() const {
    std::vector<DropLink> links;
    // Written as a negation so that NaN also builds no links.
    if (!(settings_.dropHeight > 0.0f)) {
        return links;
    }
    const int nvp = floors_.nvp;
    for (int i = 0; i < floors_.npolys && links.size() < MaxLinks; ++i) {
        // Each polygon takes 2 * nvp entries: its vertex indices, padded with the null index, then
        // the neighbour across each edge.
        const unsigned short* polygon = &floors_.polys[i * 2 * nvp];
        int corners = 0;
        Vec3 centre(0.0f);
        while (corners < nvp && polygon[corners] != RC_MESH_NULL_IDX) {
            centre += Corner(polygon, corners++);
        }
        centre /= static_cast<float>(std::max(corners, 1));
        for (int j = 0; j < corners; ++j) {
            // An edge with no neighbour is a rim of the floor.
            if ((polygon[nvp + j] & 0x8000) != 0) {
                FromEdge(Corner(polygon, j), Corner(polygon, (j + 1) % corners), centre, links);
            }
        }
    }
    return links;
}

void DropLinks::FromEdge(const Vec3& a, const Vec3& b, const Vec3& centre,
                         std::vector<DropLink>& links) const {
    const Vec2 along(b.x - a.x, b.z - a.z);
    const float length = glm::length(along);
    // Skips slivers narrower than a voxel, and keeps the division by length below away from zero.
    if (length < floors_.cs) {
        return;
    }
    // The edge turned a quarter in the xz plane, then flipped if it points toward the polygon's
    // centre. An edge along +x gives (0, -1), which is kept when the centre lies on the +z side.
    Vec2 out(along.y / length, -along.x / length);
    const Vec3 middle = (a + b) * 0.5f;
    if (glm::dot(out, Vec2(middle.x - centre.x, middle.z - centre.z)) < 0.0f) {
        out = -out;
    }
    // The floor's rim stands a radius in from the real lip; the landing floor keeps a radius
    // from the wall below it.
    const float reach = 2.0f * settings_.agentRadius + 2.0f * floors_.cs;
    // Tries sit in the middle of equal stretches. A length of 2.6 rounds to 3 tries at t = 1/6,
    // 1/2 and 5/6; a length of 0.4 rounds to 0 and is raised to one try at the midpoint.
    const int count = std::max(1, static_cast<int>(std::lround(length / LinkSpacing)));
    for (int k = 0; k < count && links.size() < MaxLinks; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        const Vec3 ledge = a + (b - a) * t;
        bool clear = true;
        // The way out over the rim at walking height.
        for (float s = floors_.cs; s < reach && clear; s += floors_.cs) {
            const Vec3 at = ledge + Vec3(out.x, 0.0f, out.y) * s;
            clear =
                !Blocked(at, ledge.y + settings_.maxClimb, ledge.y + settings_.agentHeight * 0.5f);
        }
        const Vec3 over = ledge + Vec3(out.x, 0.0f, out.y) * reach;
        const float landing = clear ? LandingBelow(over, ledge.y) : std::nanf("");
        if (!std::isnan(landing)) {
            links.push_back({ledge, Vec3(over.x, landing, over.z)});
        }
    }
}

// With the default settings and a ledge at 5.0, ground between 4.8 and 5.4 blocks the fall, and
// the highest top at or below 4.8 is the landing, provided it is no lower than 3.8.
float DropLinks::LandingBelow(const Vec3& point, float ledgeY) const {
    const float none = std::numeric_limits<float>::quiet_NaN();
    const int x = static_cast<int>(std::floor((point.x - solid_.bmin[0]) / solid_.cs));
    const int z = static_cast<int>(std::floor((point.z - solid_.bmin[2]) / solid_.cs));
    if (x < 0 || z < 0 || x >= solid_.width || z >= solid_.height) {
        return none;
    }
    const float top = ledgeY + settings_.agentHeight * 0.5f;
    float best = -std::numeric_limits<float>::infinity();
    bool walkable = false;
    for (const rcSpan* span = solid_.spans[x + z * solid_.width]; span; span = span->next) {
        const float low = solid_.bmin[1] + static_cast<float>(span->smin) * solid_.ch;
        const float high = solid_.bmin[1] + static_cast<float>(span->smax) * solid_.ch;
        // This also turns down a floor within maxClimb of the ledge, which needs no drop.
        if (low < top && high > ledgeY - settings_.maxClimb) {
            return none;
        }
        if (high <= ledgeY - settings_.maxClimb && high > best) {
            best = high;
            walkable = span->area != RC_NULL_AREA;
        }
    }
    // The highest surface alone decides: if it is not walkable, nothing beneath it is considered.
    // An empty column leaves walkable false and ends here too.
    if (!walkable || best < ledgeY - settings_.dropHeight) {
        return none;
    }
    return best;
}

bool DropLinks::Blocked(const Vec3& point, float low, float high) const {
    const int x = static_cast<int>(std::floor((point.x - solid_.bmin[0]) / solid_.cs));
    const int z = static_cast<int>(std::floor((point.z - solid_.bmin[2]) / solid_.cs));
    // Outside the grid there are no voxels to block; LandingBelow is what refuses a landing out
    // there.
    if (x < 0 || z < 0 || x >= solid_.width || z >= solid_.height) {
        return false;
    }
    for (const rcSpan* span = solid_.spans[x + z * solid_.width]; span; span = span->next) {
        const float bottom = solid_.bmin[1] + static_cast<float>(span->smin) * solid_.ch;
        const float top = solid_.bmin[1] + static_cast<float>(span->smax) * solid_.ch;
        if (bottom < high && top > low) {
            return true;
        }
    }
    return false;
}

}  // namespace tf
