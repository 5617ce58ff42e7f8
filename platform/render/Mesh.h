#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

// Triangle geometry with 16-bit indices (at most 65535 vertices), drawn by a mesh holder.
class Mesh {
public:
    static constexpr std::size_t MaxVertices = 65535;

    struct SubMesh {
        std::size_t indexStart = 0;
        std::size_t indexCount = 0;
        int baseVertex = 0;
    };

    struct Bounds {
        Vec3 min{0.0f};
        Vec3 max{0.0f};
    };

    // Drops every vertex, index and sub-mesh.
    void Clear();

    // Raises std::length_error beyond MaxVertices.
    void SetPositions(std::vector<Vec3> positions);
    // Texture coordinates of channel 0 (three components, as the ground uses its positions).
    void SetUVs(std::vector<Vec3> uvs);
    void SetNormals(std::vector<Vec3> normals);
    // Sets the sub-mesh's range without checking it against the indices.
    void SetSubMesh(std::size_t index, SubMesh range);
    // The index list of a sub-mesh (three per triangle). Every index must name a vertex
    // (std::out_of_range otherwise). Recalculates the bounds.
    void SetIndices(std::vector<std::uint16_t> indices, std::size_t subMesh = 0);

    const std::vector<Vec3>& Positions() const { return positions_; }
    const std::vector<Vec3>& UVs() const { return uvs_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    const std::vector<std::uint16_t>& Indices(std::size_t subMesh = 0) const;
    std::size_t SubMeshCount() const { return subMeshes_.size(); }
    const SubMesh& GetSubMesh(std::size_t index) const { return subMeshes_.at(index); }
    std::size_t VertexCount() const { return positions_.size(); }
    std::size_t TriangleCount(std::size_t subMesh = 0) const { return Indices(subMesh).size() / 3; }
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> uvs_;
    std::vector<Vec3> normals_;
    std::vector<SubMesh> subMeshes_;
    std::vector<std::vector<std::uint16_t>> indices_;
    Bounds bounds_;
};

}  // namespace tf
