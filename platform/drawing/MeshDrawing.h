#pragma once

#include <vector>

#include "platform/drawing/DrawVertex.h"
#include "platform/drawing/TextureLocator.h"

namespace tf {

class DrawingBackend;
class Engine;
class Material;
class Mesh;
class MeshRenderer;
class ScreenProjection;

// Draws mesh renderers: the mesh of the object's MeshFilter, each sub-mesh in its material
// (textured through the mesh's uv, repeating, or in the plain colour). Only triangles that face
// the camera are drawn: clockwise with y up, as seen by the camera.
class MeshDrawing {
public:
    explicit MeshDrawing(Engine& engine) : textures_(engine) {}

    void Draw(const MeshRenderer& renderer, const ScreenProjection& view, DrawingBackend& backend);

private:
    void Project(const Mesh& mesh, const Mat4& localToWorld, const ScreenProjection& view);
    void CollectFacing(const Mesh& mesh, std::size_t subMesh);
    void DrawSubMesh(const Material& material, bool textured, DrawingBackend& backend);

    TextureLocator textures_;
    std::vector<DrawVertex> vertices_;
    std::vector<bool> visible_;
    std::vector<int> indices_;
};

}  // namespace tf
