#pragma once

#include <span>

#include "platform/core/Math.h"

namespace tf {

// Takes the shapes a collider is made of, in its body's frame, and turns them into world shapes.
// Every call validates its input: degenerate shapes are dropped and reported as false.
class ShapeSink2D {
public:
    virtual ~ShapeSink2D() = default;

    // True when the body moves under forces, so outlines must become convex pieces.
    virtual bool OnDynamicBody() const = 0;

    virtual bool AddCircle(const Vec2& centre, float radius) = 0;
    // A convex polygon of 3..8 points, either winding.
    virtual bool AddConvex(std::span<const Vec2> points) = 0;
    // A closed outline of a solid; outlines of one collider are read by the even-odd rule.
    virtual bool AddOutline(std::span<const Vec2> points) = 0;
    // An open line of two-sided segments.
    virtual bool AddLine(std::span<const Vec2> points) = 0;
};

}  // namespace tf
