#pragma once

#include <box2d/box2d.h>

#include <span>
#include <variant>
#include <vector>

#include "platform/physics2d/ShapeSink2D.h"

namespace tf {

struct ColliderState2D;

// Turns a collider's shapes into Box2D fixtures on one body, checking every precondition Box2D
// would assert on first. Shapes are collected first and given to Box2D by Reshape or Finish. The
// body must not be inside a step.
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
    // Writes the shapes over those of the collider's fixtures on the body when they match one
    // for one in kind (no chain loops on either side). The fixtures and their contacts stay, so
    // a collider that only changes size or place (a pulsing droplet) is not a new one to Box2D
    // or to the contact events. False, with nothing changed, when they do not match.
    bool Reshape();
    // Makes a fixture of every shape, and chain loops of the outlines, each turned so that the
    // solid side (by the even-odd rule over all outlines) faces away from its edges' normals.
    void Finish();
    // Whether a shape point reached past PhysicsLimits2D::MaxPosition from the body, or a radius
    // past MaxSize, and was cut to it.
    bool Clamped() const { return clamped_; }

private:
    using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

    void Create(const b2Shape& shape);
    bool AllApart(std::span<const Vec2> points) const;
    // The points, each coordinate cut to the size limit (a copy only when one is past it).
    std::span<const Vec2> WithinLimits(std::span<const Vec2> points);
    float WithinLimits(float value, float limit);

    ColliderState2D& state_;
    b2Body& body_;
    std::vector<Shape> shapes_;
    int outlineCount_ = 0;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> limited_;
    bool clamped_ = false;
};

}  // namespace tf
