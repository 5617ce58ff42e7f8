/*
 * Picks a segment count from a radius in pixels and lists the outline points of a circle, box or
 * capsule. The edge from the last point back to the first is left for the caller to close.
 */
#include "platform/drawing/ShapeOutline.h"

#include <algorithm>
#include <cmath>

namespace tf {

int ShapeOutline::SegmentsFor(float screenRadius) {
    // About one segment per six pixels of rim.
    const float rim = 2.0f * Pi * std::max(screenRadius, 0.0f);
    // A radius of 30 has a rim of about 188.5 pixels and gets 32 segments; the limits hold tiny
    // shapes at 8 and large ones at 64.
    return std::clamp(static_cast<int>(std::ceil(rim / 6.0f)), 8, 64);
}

void ShapeOutline::AddArc(std::vector<Vec2>& into, Vec2 centre, float radius, float fromAngle,
                          int segments) {
    // A half circle: segments / 2 steps from fromAngle, both ends included.
    const int steps = std::max(segments / 2, 2);
    for (int i = 0; i <= steps; ++i) {
        const float angle = fromAngle + Pi * static_cast<float>(i) / static_cast<float>(steps);
        into.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
}

void ShapeOutline::Build(ShapeRenderer::Shape shape, Vec2 size, int segments,
                         std::vector<Vec2>& outline) {
    segments = std::max(segments, 8);
    outline.clear();
    // A negative side would turn the box's points clockwise, so only the magnitude counts.
    const Vec2 half = glm::abs(size) * 0.5f;
    switch (shape) {
        case ShapeRenderer::Shape::Circle:
            for (int i = 0; i < segments; ++i) {
                const float angle =
                    2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
                outline.push_back(half.x * Vec2(std::cos(angle), std::sin(angle)));
            }
            break;
        case ShapeRenderer::Shape::Box:
            outline.insert(
                outline.end(),
                {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
            break;
        case ShapeRenderer::Shape::Capsule:
            // The arcs' centres sit one radius inside the tips: a 2 by 6 capsule has half sizes 1
            // and 3, so straight is 2 and the tips reach y = 3 and -3. The long sides need no
            // points of their own, as they join the end of one arc to the start of the other.
            if (half.y >= half.x) {
                const float straight = half.y - half.x;
                AddArc(outline, Vec2(0.0f, straight), half.x, 0.0f, segments);
                AddArc(outline, Vec2(0.0f, -straight), half.x, Pi, segments);
            } else {
                // Lying down, the right end runs from bottom to top and the left end from top to
                // bottom, which keeps the order counter-clockwise.
                const float straight = half.x - half.y;
                AddArc(outline, Vec2(straight, 0.0f), half.y, -0.5f * Pi, segments);
                AddArc(outline, Vec2(-straight, 0.0f), half.y, 0.5f * Pi, segments);
            }
            break;
    }
}

}  // namespace tf
