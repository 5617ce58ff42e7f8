/*
 * Stores triangle geometry and checks indices against the positions held at that moment, so
 * positions must be set before indices. Replacing the positions later neither checks the indices
 * again nor updates the bounds.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tf {

void Mesh::Clear() {
    positions_.clear();
    uvs_.clear();
    normals_.clear();
    subMeshes_.clear();
    indices_.clear();
    bounds_ = Bounds{};
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
    if (positions.size() > MaxVertices) {
        throw std::length_error("a mesh holds at most 65535 vertices, not " +
                                std::to_string(positions.size()));
    }
    positions_ = std::move(positions);
}

void Mesh::SetUVs(std::vector<Vec3> uvs) {
    uvs_ = std::move(uvs);
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
}

void Mesh::SetSubMesh(std::size_t index, SubMesh range) {
    // Both lists grow together, so setting sub-mesh 2 of an empty mesh also creates 0 and 1,
    // empty.
    if (subMeshes_.size() <= index) {
        subMeshes_.resize(index + 1);
        indices_.resize(index + 1);
    }
    subMeshes_[index] = range;
}

void Mesh::SetIndices(std::vector<std::uint16_t> indices, std::size_t subMesh) {
    // Checked before anything is changed, so a throw leaves the mesh as it was.
    for (std::uint16_t index : indices) {
        if (index >= positions_.size()) {
            throw std::out_of_range("mesh index " + std::to_string(index) + " names no vertex (" +
                                    std::to_string(positions_.size()) + " vertices)");
        }
    }
    // Resets the range to the whole list with base vertex 0; call SetSubMesh afterwards for a
    // narrower range.
    SetSubMesh(subMesh, SubMesh{0, indices.size(), 0});
    indices_[subMesh] = std::move(indices);
    RecalculateBounds();
}

const std::vector<std::uint16_t>& Mesh::Indices(std::size_t subMesh) const {
    static const std::vector<std::uint16_t> none;
    return subMesh < indices_.size() ? indices_[subMesh] : none;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    bounds_.min = bounds_.max = positions_.front();
    for (const Vec3& p : positions_) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

}  // namespace tf
