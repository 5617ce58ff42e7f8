/*
 * Sorts a mesh's triangles by tile, then walks the tiles in ascending key order beside those of
 * the previous build. A tile with equal coordinates is carried over with its tree, and any other
 * gets a new one. MakeShape then wraps the current tiles in a compound that only points to them,
 * so it has to be made again after each Build.
 */
#include "platform/physics3d/internal/MeshTiles3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tf {
namespace {

constexpr std::size_t Floats = 9;

// A cell index of 21 bits; meshes reach no farther than a million tiles either way.
std::uint64_t Cell(float value) {
    constexpr float Half = 1 << 20;
    // Floor, not truncation, keeps the tiles on both sides of zero apart: with tiles of 4, the
    // value 10 gives cell 2 and -1 gives cell -1. The shift by 1048576 makes them 1048578 and
    // 1048575, so the result is never negative and fits its 21 bits.
    const float cell = std::clamp(std::floor(value / MeshTiles3D::TileSize), -Half, Half - 1.0f);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(cell) + (1 << 20));
}

}  // namespace

MeshTiles3D::MeshTiles3D() = default;
MeshTiles3D::~MeshTiles3D() = default;

void MeshTiles3D::Gather(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
                         const Vec3& offset, const Vec3& scale) {
    // One or two indices left over after the last full triple are ignored.
    const std::size_t count = triangles.size() / 3;
    corners_.resize(count * Floats);
    order_.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        Vec3 centre(0.0f);
        for (std::size_t c = 0; c < 3; ++c) {
            const Vec3 p =
                (points[static_cast<std::size_t>(triangles[t * 3 + c])] + offset) * scale;
            std::memcpy(&corners_[t * Floats + c * 3], &p, sizeof(float) * 3);
            centre += p;
        }
        centre /= 3.0f;
        // The three cells fill 63 bits without overlapping, x highest, so sorting by key orders
        // tiles by x, then y, then z. The second value leads back to the triangle's nine floats.
        order_[t] = {Cell(centre.x) << 42 | Cell(centre.y) << 21 | Cell(centre.z),
                     static_cast<std::uint32_t>(t)};
    }
    // By tile, then by the triangle's coordinates: the same triangles always line up the same.
    std::sort(order_.begin(), order_.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        const float* x = &corners_[a.second * Floats];
        const float* y = &corners_[b.second * Floats];
        return std::lexicographical_compare(x, x + Floats, y, y + Floats);
    });
}

bool MeshTiles3D::Build(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
                        const Vec3& offset, const Vec3& scale) {
    rebuilt_ = 0;
    // The last build's tiles move aside to be matched by Fill; the cleared list takes the new
    // ones.
    previous_.swap(tiles_);
    tiles_.clear();
    if (triangles.size() < 3 || points.empty()) {
        previous_.clear();
        return false;
    }
    Gather(points, triangles, offset, scale);
    cursor_ = 0;
    std::size_t from = 0;
    while (from < order_.size()) {
        // Finds the end of the run of triangles that share a key; each run becomes one tile.
        std::size_t to = from;
        while (to < order_.size() && order_[to].first == order_[from].first) {
            ++to;
        }
        Fill(from, to);
        from = to;
    }
    // Frees the tiles that were not carried over, along with their trees. A compound from an
    // earlier build may still point to them and must not be queried any more.
    previous_.clear();
    return !tiles_.empty();
}

// One tile from the sorted triangles [from, to): kept when it holds the same triangles as before.
void MeshTiles3D::Fill(std::size_t from, std::size_t to) {
    const Key key = order_[from].first;
    scratch_.clear();
    for (std::size_t i = from; i < to; ++i) {
        const float* corners = &corners_[order_[i].second * Floats];
        scratch_.insert(scratch_.end(), corners, corners + Floats);
    }
    // Tiles come in ascending order both times: the old one of this key, if any, is at the cursor.
    while (cursor_ < previous_.size() && previous_[cursor_]->key < key) {
        ++cursor_;
    }
    // Coordinates are compared in listed order, so a triangle that starts from another of its
    // corners counts as changed.
    if (cursor_ < previous_.size() && previous_[cursor_]->key == key &&
        previous_[cursor_]->corners == scratch_) {
        // The move leaves a null pointer in the old list, so the cursor has to step past it before
        // the next call reads a key there.
        tiles_.push_back(std::move(previous_[cursor_++]));
        return;
    }
    auto tile = std::make_unique<Tile>();
    tile->key = key;
    tile->corners = scratch_;
    // Corners are not shared between triangles: two triangles give 18 floats and the indices 0 to
    // 5.
    tile->indices.resize(tile->corners.size() / 3);
    for (std::size_t i = 0; i < tile->indices.size(); ++i) {
        tile->indices[i] = static_cast<std::int32_t>(i);
    }
    MakeTree(*tile);
    tiles_.push_back(std::move(tile));
    ++rebuilt_;
}

// Bullet keeps the addresses of the corners and indices instead of copying them, so both vectors
// must be complete before this call and stay unchanged while the shape lives.
void MeshTiles3D::MakeTree(Tile& tile) {
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(tile.indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(tile.indices.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::int32_t));
    mesh.m_numVertices = static_cast<int>(tile.indices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(tile.corners.data());
    mesh.m_vertexStride = 3 * static_cast<int>(sizeof(float));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    tile.arrays = std::make_unique<btTriangleIndexVertexArray>();
    tile.arrays->addIndexedMesh(mesh, PHY_INTEGER);
    tile.shape = std::make_unique<btBvhTriangleMeshShape>(tile.arrays.get(), true);
}

std::unique_ptr<btCompoundShape> MeshTiles3D::MakeShape() const {
    // No tree of tiles: a query walks them, and a tree would allocate on every query.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(tiles_.size()));
    for (const auto& tile : tiles_) {
        // Corners already include offset and scale, so every child sits at the identity transform.
        compound->addChildShape(btTransform::getIdentity(), tile->shape.get());
    }
    return compound;
}

}  // namespace tf
