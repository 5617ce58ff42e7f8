#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// A triangle mesh cut into cubic tiles, each with its own bounding-volume tree. When the mesh is
// given again, only tiles whose triangles changed build a new tree: the ground's mirror changes
// a few tiles per drag step, and Bullet's tree build is what costs. Triangles belong to the tile
// of their centre; a tile compares its triangles by value, in a fixed order, so it does not care
// in which order the mesh lists them.
class MeshTiles3D {
public:
    // Edge of a tile, in the mesh's units.
    static constexpr float TileSize = 4.0f;

    MeshTiles3D();
    ~MeshTiles3D();
    MeshTiles3D(const MeshTiles3D&) = delete;
    MeshTiles3D& operator=(const MeshTiles3D&) = delete;

    // Takes triangles as index triples into `points`, each point at (p + offset) * scale. False
    // when there is no triangle.
    bool Build(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
               const Vec3& offset, const Vec3& scale);
    // A shape of all the tiles; the tiles stay owned here and must outlive it.
    std::unique_ptr<btCompoundShape> MakeShape() const;
    // How many tiles the last Build made anew.
    int Rebuilt() const { return rebuilt_; }

private:
    // The tile's cell on x, y and z, 21 bits each.
    using Key = std::uint64_t;
    struct Tile {
        Key key = 0;
        std::vector<float> corners;
        std::vector<std::int32_t> indices;
        std::unique_ptr<btTriangleIndexVertexArray> arrays;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };

    void Gather(std::span<const Vec3> points, std::span<const std::int32_t> triangles,
                const Vec3& offset, const Vec3& scale);
    void Fill(std::size_t from, std::size_t to);
    static void MakeTree(Tile& tile);

    std::vector<std::unique_ptr<Tile>> tiles_;
    std::vector<std::unique_ptr<Tile>> previous_;
    // Per triangle: its tile and its nine coordinates.
    std::vector<std::pair<Key, std::uint32_t>> order_;
    std::vector<float> corners_;
    std::vector<float> scratch_;
    std::size_t cursor_ = 0;
    int rebuilt_ = 0;
};

}  // namespace tf
