/*
 * Turns a trail's recorded points into a fading band of triangles. Draw runs Collect, which
 * projects the points into spots_, then BuildBand, which fills vertices_ and indices_ for the
 * backend. All three lists are members emptied and refilled on each use, so the order of the calls
 * matters.
 */
#include "platform/render/TrailDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawingBackend.h"
#include "platform/render/ScreenProjection.h"
#include "platform/render/TrailRenderer.h"

namespace tf {
namespace {

Colour ColourOf(const TrailRenderer& renderer) {
    const auto material = renderer.SharedMaterial();
    return material ? material->colour : Colour{1.0f, 1.0f, 1.0f, 1.0f};
}

// Screen points closer than this make no direction of their own.
constexpr float SamePoint = 0.01f;

// The unit vector a quarter turn from the direction of travel: a step of (3, 4) has length 5 and
// gives (-0.8, 0.6). Points too close together give zero, which pinches the band instead of
// dividing by zero.
Vec2 Across(Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length = glm::length(along);
    return length > SamePoint ? Vec2(-along.y, along.x) / length : Vec2(0.0f);
}

}  // namespace

void TrailDrawing::Draw(const TrailRenderer& renderer, const ScreenProjection& view, double now,
                        DrawingBackend& backend) {
    Collect(renderer, view, now);
    // BuildBand needs this: with no spots its size() - 1 would wrap round.
    if (spots_.size() < 2) {
        return;
    }
    BuildBand(ColourOf(renderer));
    backend.FillTriangles(vertices_, indices_);
}

void TrailDrawing::Collect(const TrailRenderer& renderer, const ScreenProjection& view,
                           double now) {
    spots_.clear();
    const float width = renderer.width * renderer.widthMultiplier;
    const auto& points = renderer.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 screen = view.Project(points[i].position);
        if (!view.Visible(screen.z)) {
            continue;
        }
        // By age where the trail has a lifetime, else by place along it.
        float fresh = static_cast<float>(i + 1) / static_cast<float>(points.size());
        if (renderer.time > 0.0f) {
            // With a time of 0.5, a point 0.1 seconds old gets 0.8.
            fresh = 1.0f - static_cast<float>(now - points[i].time) / renderer.time;
        }
        const Vec2 at(screen);
        // Merges a point that hardly moved into the last spot, which keeps its place but takes the
        // newer alpha.
        if (!spots_.empty() && glm::length(at - spots_.back().screen) <= SamePoint) {
            spots_.back().alpha = std::clamp(fresh, 0.0f, 1.0f);
            continue;
        }
        spots_.push_back(
            Spot{at, 0.5f * width * view.PixelsPerUnit(screen.z), std::clamp(fresh, 0.0f, 1.0f)});
    }
}

void TrailDrawing::BuildBand(Colour colour) {
    vertices_.clear();
    indices_.clear();
    const std::size_t last = spots_.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // The ends use themselves as the missing neighbour; a middle spot takes its direction from
        // the spots either side.
        const Vec2 before = spots_[i == 0 ? 0 : i - 1].screen;
        const Vec2 after = spots_[i == last ? last : i + 1].screen;
        const Vec2 side = Across(before, after) * spots_[i].halfWidth;
        Colour faded = colour;
        faded.a *= spots_[i].alpha;
        vertices_.push_back(DrawVertex{spots_[i].screen + side, faded, Vec2(0.0f)});
        vertices_.push_back(DrawVertex{spots_[i].screen - side, faded, Vec2(0.0f)});
    }
    for (int i = 0; i < static_cast<int>(last); ++i) {
        const int a = 2 * i;
        // Spot i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 3, 4 and 3, 5, 4.
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

}  // namespace tf
