/*
 * Draws one shape by projecting its outline to the screen and handing the backend a fan of
 * triangles in a single colour; circles try the backend's own circle first. The three vectors are
 * members that are cleared and refilled for each shape, so their memory is reused while nothing of
 * one shape reaches the next.
 */
#include "platform/drawing/ShapeDrawing.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/drawing/DrawingBackend.h"
#include "platform/drawing/ScreenProjection.h"
#include "platform/drawing/ShapeOutline.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/UprightVisual.h"

namespace tf {
namespace {

// Without a material the shape is drawn white.
Colour ColourOf(const ShapeRenderer& renderer) {
    const auto material = renderer.SharedMaterial();
    return material ? material->colour : Colour{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

bool ShapeDrawing::DrawAsCircle(const ShapeRenderer& renderer, const Mat4& localToWorld,
                                const ScreenProjection& view, Vec2 centre, Colour colour,
                                DrawingBackend& backend) {
    // Still round on screen: the object's x and y axes come out equally long and square.
    const float radius = 0.5f * std::abs(renderer.size.x);
    // Two rim points go through the full projection, so rotation, uneven scale and perspective all
    // show in the vectors compared below.
    const Vec2 across =
        Vec2(view.Project(Vec3(localToWorld * Vec4(radius, 0.0f, 0.0f, 1.0f)))) - centre;
    const Vec2 up =
        Vec2(view.Project(Vec3(localToWorld * Vec4(0.0f, radius, 0.0f, 1.0f)))) - centre;
    const float length = glm::length(across);
    // Lengths may differ by 1% plus a hundredth of a pixel: beside 50, a length of 50.4 passes
    // (limit 0.51) and 51 does not. A dot product near 0 means a right angle.
    const bool round = std::abs(length - glm::length(up)) <= 0.01f * length + 0.01f &&
                       std::abs(glm::dot(across, up)) <= 0.01f * length * length + 0.01f;
    // A false from FillCircle is passed on too, and Draw then fills the outline with triangles.
    return round && backend.FillCircle(centre, length, colour);
}

void ShapeDrawing::Draw(const ShapeRenderer& renderer, const ScreenProjection& view,
                        DrawingBackend& backend) {
    const Mat4 localToWorld = UprightVisual::DrawingMatrix(renderer, view.ViewRotation());
    // Column 3 of the matrix is its translation, which is where the object's local origin lands.
    const Vec3 centre = view.Project(Vec3(localToWorld[3]));
    if (!view.Visible(centre.z)) {
        return;
    }
    // How big the round parts come out on screen decides how many segments they get.
    const Vec3 scale = renderer.GetTransform().LossyScale();
    // A capsule's round ends span its shorter side, hence the smaller size; the larger of the two
    // scales leans towards more segments when the object is stretched unevenly.
    const float radius = 0.5f * std::min(std::abs(renderer.size.x), std::abs(renderer.size.y)) *
                         std::max(std::abs(scale.x), std::abs(scale.y)) *
                         view.PixelsPerUnit(centre.z);
    ShapeOutline::Build(renderer.shape, renderer.size, ShapeOutline::SegmentsFor(radius), outline_);

    const Colour colour = ColourOf(renderer);
    if (renderer.shape == ShapeRenderer::Shape::Circle &&
        DrawAsCircle(renderer, localToWorld, view, Vec2(centre), colour, backend)) {
        return;
    }
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(DrawVertex{Vec2(centre), colour, Vec2(0.0f)});
    const auto count = static_cast<int>(outline_.size());
    for (int i = 0; i < count; ++i) {
        const Vec3 world =
            Vec3(localToWorld * Vec4(outline_[static_cast<std::size_t>(i)], 0.0f, 1.0f));
        vertices_.push_back(DrawVertex{Vec2(view.Project(world)), colour, Vec2(0.0f)});
        // Vertex 0 is the centre, so outline point i is vertex 1 + i. The modulo closes the fan:
        // with 4 points the last triangle is 0, 4, 1.
        indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % count});
    }
    backend.FillTriangles(vertices_, indices_);
}

}  // namespace tf
