#pragma once

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace tf {

// Draws a plain shape in its material's colour, centred on its object: characters, goals,
// enemies and droplets.
class ShapeRenderer final : public Renderer {
public:
    enum class Shape { Circle, Box, Capsule };

    static const FieldTable& Fields();

    Shape shape = Shape::Circle;
    // World units before the object's scale; a circle uses size.x as its diameter.
    Vec2 size{1.0f, 1.0f};
};

}  // namespace tf
