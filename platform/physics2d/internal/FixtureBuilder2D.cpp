/*
 * Collects a collider's circles, polygons and edges in shapes_ and its outlines in
 * state_.outlines, then hands them to Box2D together. Points are cut to the size limit before they
 * are merged, because cutting can push points together. The Add methods come first, then Reshape
 * to reuse the fixtures already there or Finish to make new ones. Finish adds to state_.fixtures
 * and removes nothing, and it makes shape fixtures in the order of shapes_, which Reshape relies
 * on when it pairs them by index.
 */
#include "platform/physics2d/internal/FixtureBuilder2D.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"
#include "platform/physics2d/internal/ColliderState2D.h"
#include "platform/physics2d/internal/Outline2D.h"

namespace tf {
namespace {

constexpr float Friction = 0.4f;

void ToB2Points(std::span<const Vec2> points, std::vector<b2Vec2>& out) {
    out.clear();
    for (const Vec2& point : points) {
        out.push_back(ToB2(point));
    }
}

// How many outlines other than `self` hold the outline's first point.
int NestingDepth(std::span<const std::vector<Vec2>> outlines, size_t self) {
    int depth = 0;
    for (size_t i = 0; i < outlines.size(); ++i) {
        // The outer edge of a ring has depth 0, the hole in it 1, and an island in the hole 2.
        // Reading point 0 needs an outline that is not empty, which AddOutline makes sure of.
        if (i != self && Outline2D::Contains(outlines[i], outlines[self][0])) {
            ++depth;
        }
    }
    return depth;
}

}  // namespace

bool FixtureBuilder2D::OnDynamicBody() const {
    return body_.GetType() == b2_dynamicBody;
}

void FixtureBuilder2D::Create(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // No density: Box2D would compute the body's mass itself, and can abort doing it. The body's
    // mass comes from BodyMass2D instead.
    def.density = 0.0f;
    def.friction = Friction;
    def.isSensor = state_.trigger;
    // The fixture carries this address for as long as it lives, so the state must not move or go
    // away before it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&state_);
    // CreateFixture clones the shape, so the caller's may be a local.
    state_.fixtures.push_back(body_.CreateFixture(&def));
}

float FixtureBuilder2D::WithinLimits(float value, float limit) {
    if (std::abs(value) <= limit) {
        return value;
    }
    // Set here and not cleared by later values, so one cut value marks the whole build.
    clamped_ = true;
    return std::copysign(limit, value);
}

std::span<const Vec2> FixtureBuilder2D::WithinLimits(std::span<const Vec2> points) {
    constexpr float limit = PhysicsLimits2D::MaxPosition;
    const auto past = [](const Vec2& p) { return std::abs(p.x) > limit || std::abs(p.y) > limit; };
    if (std::none_of(points.begin(), points.end(), past)) {
        // The result is either the caller's own points or limited_, which a later call overwrites,
        // so it has to be used at once.
        return points;
    }
    limited_.clear();
    for (const Vec2& point : points) {
        limited_.push_back(Vec2(WithinLimits(point.x, limit), WithinLimits(point.y, limit)));
    }
    return limited_;
}

bool FixtureBuilder2D::AddCircle(const Vec2& centre, float radius) {
    // A broken or empty circle is refused, while one that is only too far away or too big is cut
    // and kept.
    if (!IsFinite(centre) || !std::isfinite(radius) || radius <= 0.0f) {
        return false;
    }
    b2CircleShape circle;
    constexpr float far = PhysicsLimits2D::MaxPosition;
    circle.m_p = b2Vec2(WithinLimits(centre.x, far), WithinLimits(centre.y, far));
    circle.m_radius = WithinLimits(radius, PhysicsLimits2D::MaxSize);
    shapes_.emplace_back(circle);
    return true;
}

bool FixtureBuilder2D::AllApart(std::span<const Vec2> points) const {
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            // CopyMerged compares a point with the last one kept; this compares every pair, so it
            // also finds an outline that comes back to an earlier point.
            const Vec2 d = points[i] - points[j];
            if (d.x * d.x + d.y * d.y <= MergeDistance * MergeDistance) {
                return false;
            }
        }
    }
    return true;
}

bool FixtureBuilder2D::AddConvex(std::span<const Vec2> points) {
    std::vector<Vec2> merged;
    if (!Outline2D::CopyMerged(WithinLimits(points), MergeDistance, true, merged)) {
        return false;
    }
    // The count is tested before AllApart, which keeps its pairwise loop short. The area's sign
    // does not matter, since Set builds the hull in its own order.
    if (merged.size() < 3 || merged.size() > b2_maxPolygonVertices || !AllApart(merged) ||
        std::abs(Outline2D::SignedArea(merged)) <= MinArea) {
        return false;
    }
    std::vector<b2Vec2> vertices;
    ToB2Points(merged, vertices);
    b2PolygonShape polygon;
    polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
    shapes_.emplace_back(polygon);
    return true;
}

bool FixtureBuilder2D::AddOutline(std::span<const Vec2> points) {
    // Slots from an earlier build are used again. A refused outline does not raise the count, so
    // the next one takes its slot.
    if (outlineCount_ == static_cast<int>(state_.outlines.size())) {
        state_.outlines.emplace_back();
    }
    std::vector<Vec2>& outline = state_.outlines[static_cast<size_t>(outlineCount_)];
    if (!Outline2D::CopyMerged(WithinLimits(points), MergeDistance, true, outline) ||
        outline.size() < 3) {
        outline.clear();
        return false;
    }
    ++outlineCount_;
    return true;
}

bool FixtureBuilder2D::AddLine(std::span<const Vec2> points) {
    if (!Outline2D::CopyMerged(WithinLimits(points), MergeDistance, false, scratch_) ||
        scratch_.size() < 2) {
        return false;
    }
    // Three points make two edges. They are two-sided, so a line stops things coming from either
    // side, unlike the chain loops in Finish.
    for (size_t i = 0; i + 1 < scratch_.size(); ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(scratch_[i]), ToB2(scratch_[i + 1]));
        shapes_.emplace_back(edge);
    }
    return true;
}

bool FixtureBuilder2D::Reshape() {
    // In this class only Finish writes state_.outlineCount, so here it does not yet count the
    // outlines just added.
    if (outlineCount_ > 0 || state_.outlineCount > 0 || shapes_.size() != state_.fixtures.size()) {
        return false;
    }
    // All kinds are compared before anything is written, so a refusal leaves every fixture as it
    // was. The cast in the next loop depends on this too: it needs the target to be the very class
    // held in shapes_.
    for (size_t i = 0; i < shapes_.size(); ++i) {
        const b2Shape::Type kind =
            std::visit([](const b2Shape& shape) { return shape.GetType(); }, shapes_[i]);
        if (state_.fixtures[i]->GetType() != kind) {
            return false;
        }
    }
    for (size_t i = 0; i < shapes_.size(); ++i) {
        b2Shape* target = state_.fixtures[i]->GetShape();
        std::visit(
            [&](const auto& shape) {
                *static_cast<std::decay_t<decltype(shape)>*>(target) = shape;
            },
            shapes_[i]);
    }
    // Puts the fixtures' boxes in the broad phase around the new shapes.
    body_.SetTransform(body_.GetPosition(), body_.GetAngle());
    // As new fixtures would, through the contacts they replace.
    if (body_.GetType() != b2_staticBody) {
        body_.SetAwake(true);
    }
    return true;
}

void FixtureBuilder2D::Finish() {
    for (const Shape& shape : shapes_) {
        std::visit([&](const b2Shape& s) { Create(s); }, shape);
    }
    // Slots past this count can be left over from an earlier build, so readers go by the count and
    // not by the vector's size.
    state_.outlineCount = outlineCount_;
    const std::span<const std::vector<Vec2>> outlines(state_.outlines.data(),
                                                      static_cast<size_t>(state_.outlineCount));
    std::vector<b2Vec2> vertices;
    for (size_t i = 0; i < outlines.size(); ++i) {
        const bool solidInside = NestingDepth(outlines, i) % 2 == 0;
        const bool anticlockwise = Outline2D::SignedArea(outlines[i]) > 0.0f;
        ToB2Points(outlines[i], vertices);
        // Chain edges are one-sided: they stop things on their right, which must be outside.
        if (solidInside != anticlockwise) {
            // Only the copy is turned; state_.outlines keeps its order. A hole at depth 1 drawn
            // anticlockwise becomes clockwise, which puts its empty inside on the right of its
            // edges.
            std::reverse(vertices.begin(), vertices.end());
        }
        b2ChainShape chain;
        chain.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
        Create(chain);
    }
}

}  // namespace tf
