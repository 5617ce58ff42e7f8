/*
 * Draws a mesh by projecting all its vertices to the screen once, then handling each sub-mesh in
 * turn: CollectFacing picks its drawable triangles and DrawSubMesh fills them. Project has to come
 * first, because the later steps work on the screen vertices and visibility flags it leaves in the
 * members. The index list is rebuilt for each sub-mesh, while the vertices are shared by them all.
 */
#include "platform/drawing/MeshDrawing.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/drawing/ScreenProjection.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UprightVisual.h"

namespace tf {
namespace {

// Sub-meshes beyond the material list use its last entry: with two materials, sub-mesh 2 takes
// index 1. An empty list or slot gives a default material, static so that the reference stays
// valid.
const Material& MaterialOf(const Renderer& renderer, std::size_t subMesh) {
    static const Material plain;
    const auto& materials = renderer.sharedMaterials;
    if (materials.empty()) {
        return plain;
    }
    const auto& material = materials[std::min(subMesh, materials.size() - 1)];
    return material ? *material : plain;
}

// Clockwise on a screen with y up: the side a triangle shows the camera.
bool FacesViewer(Vec2 a, Vec2 b, Vec2 c) {
    // The cross product is negative for a clockwise turn: (0,0), (0,1), (1,0) gives 0 * 0 - 1 * 1
    // = -1. Triangles without area give 0 and are dropped.
    const Vec2 ab = b - a;
    const Vec2 ac = c - a;
    return ab.x * ac.y - ab.y * ac.x < 0.0f;
}

}  // namespace

void MeshDrawing::Draw(const MeshRenderer& renderer, const ScreenProjection& view,
                       DrawingBackend& backend) {
    const MeshFilter* filter = renderer.Object().FindComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh() || filter->SharedMesh()->VertexCount() == 0) {
        return;
    }
    const Mesh& mesh = *filter->SharedMesh();
    Project(mesh, UprightVisual::DrawingMatrix(renderer, view.ViewRotation()), view);
    const bool textured = mesh.UVs().size() == mesh.VertexCount();
    // A mesh that lists no sub-meshes still gets one pass, with base vertex 0.
    const std::size_t subMeshes = std::max<std::size_t>(mesh.SubMeshCount(), 1);
    for (std::size_t subMesh = 0; subMesh < subMeshes; ++subMesh) {
        CollectFacing(mesh, subMesh);
        if (!indices_.empty()) {
            DrawSubMesh(MaterialOf(renderer, subMesh), textured, backend);
        }
    }
}

void MeshDrawing::Project(const Mesh& mesh, const Mat4& localToWorld,
                          const ScreenProjection& view) {
    const auto& positions = mesh.Positions();
    const auto& uvs = mesh.UVs();
    const bool withUVs = uvs.size() == positions.size();
    vertices_.resize(positions.size());
    visible_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 world = Vec3(localToWorld * Vec4(positions[i], 1.0f));
        const Vec3 screen = view.Project(world);
        vertices_[i].position = Vec2(screen);
        vertices_[i].uv = withUVs ? Vec2(uvs[i]) : Vec2(0.0f);
        visible_[i] = view.Visible(screen.z);
    }
}

void MeshDrawing::CollectFacing(const Mesh& mesh, std::size_t subMesh) {
    indices_.clear();
    const auto& source = mesh.Indices(subMesh);
    const int base = subMesh < mesh.SubMeshCount() ? mesh.GetSubMesh(subMesh).baseVertex : 0;
    const auto count = static_cast<long>(vertices_.size());
    // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
        const long a = source[i] + base;
        const long b = source[i + 1] + base;
        const long c = source[i + 2] + base;
        // Indices may outlive a shorter position list, or a base vertex may push them past it.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        // Triangles are not clipped: one vertex out of view drops the whole triangle.
        if (!visible_[a] || !visible_[b] || !visible_[c]) {
            continue;
        }
        if (FacesViewer(vertices_[a].position, vertices_[b].position, vertices_[c].position)) {
            indices_.insert(indices_.end(),
                            {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
        }
    }
}

void MeshDrawing::DrawSubMesh(const Material& material, bool textured, DrawingBackend& backend) {
    if (textured && !material.texture.empty()) {
        if (auto file = textures_.Find(material.texture)) {
            if (backend.DrawTiled(*file, material.colour, vertices_, indices_)) {
                return;
            }
        }
    }
    // Reached without a usable texture or when the backend declines to tile. The colour is set
    // anew each time because an earlier sub-mesh may have left its own in the shared vertices.
    for (DrawVertex& vertex : vertices_) {
        vertex.colour = material.colour;
    }
    backend.FillTriangles(vertices_, indices_);
}

}  // namespace tf
