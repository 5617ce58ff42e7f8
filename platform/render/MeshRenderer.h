#pragma once

#include "platform/render/Renderer.h"

namespace tf {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer final : public Renderer {
public:
    static const FieldTable& Fields();
};

}  // namespace tf
