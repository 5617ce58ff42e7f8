#include "platform/drawing/TrailDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/DrawingBackend.h"
#include "platform/drawing/ScreenProjection.h"
#include "platform/render/TrailRenderer.h"

namespace tf {
namespace {

Colour ColourOf(const TrailRenderer& renderer) {
    const auto material = renderer.SharedMaterial();
    return material ? material->colour : Colour{1.0f, 1.0f, 1.0f, 1.0f};
}

// Screen points closer than this make no direction of their own.
constexpr float SamePoint = 0.01f;
// Points are kept at least this many screen pixels apart: a droplet records one every frame,
// and each kept point costs the software renderer two see-through triangles.
constexpr float Spacing = 12.0f;

Vec2 Across(Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length = glm::length(along);
    return length > SamePoint ? Vec2(-along.y, along.x) / length : Vec2(0.0f);
}

}  // namespace

void TrailDrawing::Draw(const TrailRenderer& renderer, const ScreenProjection& view, double now,
                        DrawingBackend& backend) {
    Collect(renderer, view, now);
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
            fresh = 1.0f - static_cast<float>(now - points[i].time) / renderer.time;
        }
        const Spot spot{Vec2(screen), 0.5f * width * view.PixelsPerUnit(screen.z),
                        std::clamp(fresh, 0.0f, 1.0f)};
        const float gap =
            spots_.empty() ? Spacing : glm::length(spot.screen - spots_.back().screen);
        const bool newest = i + 1 == points.size();
        if (gap >= Spacing) {
            spots_.push_back(spot);
        } else if (newest && (spots_.size() >= 2 || gap <= SamePoint)) {
            // The band always ends at the newest point, without a sliver of a last piece.
            spots_.back() = spot;
        } else if (newest) {
            spots_.push_back(spot);
        }
    }
}

void TrailDrawing::BuildBand(Colour colour) {
    vertices_.clear();
    indices_.clear();
    const std::size_t last = spots_.size() - 1;
    sides_.resize(spots_.size());
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec2 before = spots_[i == 0 ? 0 : i - 1].screen;
        const Vec2 after = spots_[i == last ? last : i + 1].screen;
        sides_[i] = Across(before, after) * spots_[i].halfWidth;
    }
    // Each piece in one colour: SDL's software renderer fills a triangle of one colour several
    // times faster than one whose colour runs across it, and the steps are a few pixels long.
    for (std::size_t i = 0; i < last; ++i) {
        Colour faded = colour;
        faded.a *= 0.5f * (spots_[i].alpha + spots_[i + 1].alpha);
        const auto base = static_cast<int>(vertices_.size());
        vertices_.push_back(DrawVertex{spots_[i].screen + sides_[i], faded, Vec2(0.0f)});
        vertices_.push_back(DrawVertex{spots_[i].screen - sides_[i], faded, Vec2(0.0f)});
        vertices_.push_back(DrawVertex{spots_[i + 1].screen + sides_[i + 1], faded, Vec2(0.0f)});
        vertices_.push_back(DrawVertex{spots_[i + 1].screen - sides_[i + 1], faded, Vec2(0.0f)});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
}

}  // namespace tf
