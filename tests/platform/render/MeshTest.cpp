/*
 * Checks the limits a Mesh keeps on its indices and vertex count, and the bounds and counts that
 * follow from them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/Mesh.h"

namespace tf {
namespace {

TEST(MeshTest, IndicesMustNameVerticesAndSetTheBounds) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {2, 1, 0}, {-1, 3, 0}});
    // With three vertices the highest index is 2; the refused list leaves no triangles behind.
    EXPECT_THROW(mesh.SetIndices({0, 1, 3}), std::out_of_range);
    EXPECT_EQ(mesh.TriangleCount(), 0u);

    mesh.SetIndices({2, 1, 0});
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    EXPECT_EQ(mesh.GetBounds().min, Vec3(-1, 0, 0));
    EXPECT_EQ(mesh.GetBounds().max, Vec3(2, 3, 0));

    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_TRUE(mesh.Indices().empty());
}

TEST(MeshTest, SixteenBitIndicesCapTheVertexCount) {
    Mesh mesh;
    EXPECT_NO_THROW(mesh.SetPositions(std::vector<Vec3>(Mesh::MaxVertices)));
    // A refused call keeps the positions set before it, hence the unchanged count below.
    EXPECT_THROW(mesh.SetPositions(std::vector<Vec3>(Mesh::MaxVertices + 1)), std::length_error);
    EXPECT_EQ(mesh.VertexCount(), Mesh::MaxVertices);
}

}  // namespace
}  // namespace tf
