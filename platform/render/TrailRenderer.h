#pragma once

#include <deque>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace tf {

// Draws a fading line through the recent positions of its object.
class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vec3 position{0.0f};
        double time = 0.0;
    };

    static const FieldTable& Fields();

    // Scales the trail's width.
    float widthMultiplier = 1.0f;
    // Seconds a point stays in the trail.
    float time = 0.5f;
    // Width in world units before the multiplier.
    float width = 0.1f;

    // Oldest first: the object's world position recorded at the end of every frame while the
    // trail is active and enabled, each kept while it is at most `time` seconds (scaled game
    // time) old.
    const std::deque<Point>& Points() const { return points_; }
    // Forgets every point.
    void Clear() { points_.clear(); }

    // Records this frame's point and drops those older than `time`.
    void LateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace tf
