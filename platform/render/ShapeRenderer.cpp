/*
 * Gives content the shape renderer's fields and the spelling of its shape names. The name table
 * and the enum must be kept in step.
 */
#include "platform/render/ShapeRenderer.h"

#include <span>

#include "platform/fields/EnumName.h"
#include "platform/fields/FieldTable.h"

namespace tf {

inline constexpr EnumName<ShapeRenderer::Shape> ShapeNames[] = {
    {ShapeRenderer::Shape::Circle, "Circle"},
    {ShapeRenderer::Shape::Box, "Box"},
    {ShapeRenderer::Shape::Capsule, "Capsule"}};

// The unnamed argument carries no value of interest; its type picks this overload for the enum.
std::span<const EnumName<ShapeRenderer::Shape>> EnumNames(ShapeRenderer::Shape) {
    return ShapeNames;
}

const FieldTable& ShapeRenderer::Fields() {
    static const FieldTable table = FieldTable::Extend<ShapeRenderer, Renderer>(
        Field("shape", &ShapeRenderer::shape), Field("size", &ShapeRenderer::size));
    return table;
}

}  // namespace tf
