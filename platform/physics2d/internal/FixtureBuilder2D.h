#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "platform/physics2d/ShapeSink2D.h"

namespace tf {

struct ColliderState2D;

// Turns a collider's shapes into Box2D fixtures on one body, checking every precondition Box2D
// would assert on first. The body must not be inside a step.
class FixtureBuilder2D final : public ShapeSink2D {
public:
    // Pieces with less area than this (square metres) are dropped.
    static constexpr float MinArea = 2.5e-5f;

    FixtureBuilder2D(ColliderState2D& state, b2Body& body) : state_(state), body_(body) {}

    bool OnDynamicBody() const override;
    bool AddCircle(const Vec2& centre, float radius) override;
    bool AddConvex(std::span<const Vec2> points) override;
    bool AddOutline(std::span<const Vec2> points) override;
    bool AddLine(std::span<const Vec2> points) override;
    // Makes chain loops of the outlines, each turned so that the solid side (by the even-odd rule
    // over all outlines) faces away from its edges' normals.
    void Finish();

private:
    void Create(const b2Shape& shape);
    bool AllApart(std::span<const Vec2> points) const;

    ColliderState2D& state_;
    b2Body& body_;
    std::vector<Vec2> scratch_;
};

}  // namespace tf
