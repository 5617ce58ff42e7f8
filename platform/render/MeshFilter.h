#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace tf {

class FieldTable;

// Hands a mesh to the renderer on the same object. The mesh is shared: whoever made it owns it
// too, and clears this holder when it lets the mesh go.
class MeshFilter final : public Component {
public:
    // No fields: the mesh comes from code (the ground makes its own).
    static const FieldTable& Fields();

    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> sharedMesh_;
};

}  // namespace tf
