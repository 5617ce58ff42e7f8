/*
 * Answers ray casts, shape casts, overlaps and 3D ray intersections against the Box2D world, and
 * reads a collider's bounds and contacts. A collecting query calls Begin, lets callbacks filter
 * fixtures and Add candidates, then has WriteHits or WriteColliders reduce them to one result per
 * collider. Outlines are chain loops, which have no inside for Box2D, so overlaps and 3D rays test
 * them separately by the even-odd rule. The candidate list, filter, length and mark are shared
 * between queries, so one must end before the next begins.
 */
#include "platform/physics2d/internal/QueryRunner2D.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics2d/internal/BodyState2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"
#include "platform/physics2d/internal/CastShape2D.h"
#include "platform/physics2d/internal/ColliderState2D.h"
#include "platform/physics2d/internal/Outline2D.h"

namespace tf {
namespace {

struct RayCollector final : b2RayCastCallback {
    explicit RayCollector(QueryRunner2D& queries) : runner(queries) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        runner.RayHit(*fixture, point, normal, fraction);
        // Keeps the ray at full length so Box2D goes on reporting. Returning `fraction` would clip
        // the ray at this fixture, even one the filter turns down, and lose hits behind it.
        return 1.0f;
    }
    QueryRunner2D& runner;
};

// Fits a callable to the callback interface of the broad phase. It holds references, so it must
// not outlive the query it is made for.
template <class F>
struct ProxyVisitor {
    bool QueryCallback(int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        // The child index tells which edge of a chain this proxy stands for; a chain has one proxy
        // per edge.
        visit(*proxy->fixture, static_cast<int>(proxy->childIndex));
        return true;
    }
    const b2BroadPhase& broadPhase;
    F& visit;
};

void CheckPoint(const Vec2& point) {
    if (!IsFinite(point)) {
        throw std::invalid_argument("query position must be finite");
    }
}

float CastLength(float distance) {
    // The negated test also refuses NaN. Infinity passes and is cut to MaxCastDistance below.
    if (!(distance >= 0.0f)) {
        throw std::invalid_argument("query distance must be 0 or more, got " +
                                    std::to_string(distance));
    }
    return std::min(distance, MaxCastDistance);
}

// False for a zero or broken direction: such a cast hits nothing.
bool UnitDirection(const Vec2& direction, Vec2& unit) {
    const float length = glm::length(direction);
    // A NaN or overflowing length is turned down along with a near-zero one. Otherwise (3, 4) has
    // length 5 and gives (0.6, 0.8).
    if (!(length > 1e-12f) || !std::isfinite(length)) {
        return false;
    }
    unit = direction / length;
    return true;
}

// Box2D gives polygons and edges a thin skin as their radius. Counting it would make shapes a hair
// apart touch, so just a circle's real radius is used.
float SolidRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Widens the box to take in the point and `reach` around it on both axes, which is how a circle
// goes in by its centre and radius.
void Extend(Bounds2D& bounds, const b2Vec2& point, float reach = 0.0f) {
    bounds.min = glm::min(bounds.min, FromB2(point) - Vec2(reach));
    bounds.max = glm::max(bounds.max, FromB2(point) + Vec2(reach));
}

void ExtendByPoints(Bounds2D& bounds, const b2Transform& pose, std::span<const b2Vec2> points) {
    for (const b2Vec2& point : points) {
        Extend(bounds, b2Mul(pose, point));
    }
}

// Measures the shape's own geometry at the body's pose, without the skin or the margin that
// Box2D's broad-phase boxes include.
void ExtendByShape(Bounds2D& bounds, const b2Shape& shape, const b2Transform& pose) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            Extend(bounds, b2Mul(pose, static_cast<const b2CircleShape&>(shape).m_p),
                   shape.m_radius);
            break;
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            ExtendByPoints(
                bounds, pose,
                std::span(polygon.m_vertices, static_cast<std::size_t>(polygon.m_count)));
            break;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            Extend(bounds, b2Mul(pose, edge.m_vertex1));
            Extend(bounds, b2Mul(pose, edge.m_vertex2));
            break;
        }
        case b2Shape::e_chain: {
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            ExtendByPoints(bounds, pose,
                           std::span(chain.m_vertices, static_cast<std::size_t>(chain.m_count)));
            break;
        }
        // The enum's count, not a shape; listed so that the switch names every value.
        case b2Shape::e_typeCount:
            break;
    }
}

// A Box2D distance or shape cast input between a fixture's child shape (A) and the cast shape (B).
template <class Input>
Input InputFor(const CastShape2D& shape, b2Fixture& fixture, int child) {
    // Fills what both input types have in common. The caller must still set `useRadii` or
    // `translationB`, whichever its type has.
    Input input;
    input.proxyA.Set(fixture.GetShape(), child);
    input.proxyB = shape.Proxy();
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB = shape.pose;
    return input;
}

}  // namespace

bool QueryRunner2D::Passes(const ColliderState2D& state, const ContactFilter2D& filter) const {
    const Collider2D& collider = *state.component;
    // Alive is asked first, before anything else is read from the component. A collider without a
    // body has no place in the world to test against.
    if (!collider.IsAlive() || !collider.IsActiveAndEnabled() || state.body == nullptr) {
        return false;
    }
    if (!filter.AcceptsTrigger(collider.IsTrigger(), settings_.queriesHitTriggers) ||
        !filter.AcceptsLayer(collider.Object().Layer())) {
        return false;
    }
    // Depth is the z of the collider's own transform, since Box2D knows nothing of it.
    return !filter.useDepth || filter.AcceptsDepth(collider.GetTransform().Position().z);
}

// The broad phase compares enlarged boxes, so `visit` may get fixtures that lie outside `box` and
// must do its own exact test. A chain can come several times, once per edge.
template <class F>
void QueryRunner2D::ForEachProxy(const b2AABB& box, F&& visit) {
    const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
    ProxyVisitor<F> visitor{broadPhase, visit};
    broadPhase.Query(&visitor, box);
}

// Walks every collider instead of the broad phase, because a point deep inside a large loop may be
// far from the box of any edge. Disabled bodies have no broad-phase proxies but are still in this
// list, hence the IsEnabled test.
template <class F>
void QueryRunner2D::ForEachOutlined(F&& visit) {
    for (ColliderState2D* state : colliders_) {
        if (state->outlineCount > 0 && state->body != nullptr && state->body->IsEnabled()) {
            visit(*state);
        }
    }
}

void QueryRunner2D::Begin(const ContactFilter2D& filter, float length) {
    found_.clear();
    // Kept by address: the filter must live until the query has written its results.
    filter_ = &filter;
    length_ = length;
    // A new number makes the marks left on colliders by earlier queries stale without visiting
    // them. Zero is skipped when the counter wraps.
    if (++mark_ == 0) {
        ++mark_;
    }
}

// The same collider may be added repeatedly, by several fixtures or chain edges; the writers drop
// the repeats.
void QueryRunner2D::Add(ColliderState2D& state, const RaycastHit2D& hit) {
    found_.push_back(Found{&state, hit});
}

int QueryRunner2D::WriteHits(std::span<RaycastHit2D> results) {
    // Sorting before dropping repeats keeps each collider's nearest hit, and a short `results`
    // gets the nearest colliders. With A at 2, B at 3 and A at 5, the output is A at 2, B at 3.
    // Hits at equal distance come in no fixed order.
    std::sort(found_.begin(), found_.end(),
              [](const Found& a, const Found& b) { return a.hit.distance < b.hit.distance; });
    int written = 0;
    for (Found& found : found_) {
        if (static_cast<size_t>(written) == results.size()) {
            break;
        }
        if (found.state->queryMark == mark_) {
            continue;
        }
        found.state->queryMark = mark_;
        RaycastHit2D& hit = results[static_cast<size_t>(written++)];
        hit = found.hit;
        hit.collider = Ref<Collider2D>(found.state->component);
        // A collider held by no rigid body sits on its own static body and has no owner, so the
        // reference stays empty.
        hit.rigidBody = found.state->owner != nullptr
                            ? Ref<RigidBody2D>(found.state->owner->component)
                            : Ref<RigidBody2D>();
    }
    return written;
}

// Overlaps have no distance to sort by, so colliders come in the order found. When `results` is
// too short, that order decides which are left out.
int QueryRunner2D::WriteColliders(std::span<Ref<Collider2D>> results) {
    int written = 0;
    for (Found& found : found_) {
        if (static_cast<size_t>(written) == results.size()) {
            break;
        }
        if (found.state->queryMark != mark_) {
            found.state->queryMark = mark_;
            results[static_cast<size_t>(written++)] = Ref<Collider2D>(found.state->component);
        }
    }
    return written;
}

// Called back by RayCollector while RayCast runs, so it relies on the filter and length that Begin
// stored.
void QueryRunner2D::RayHit(b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal,
                           float fraction) {
    ColliderState2D* state = StateOf(&fixture);
    if (state == nullptr || !Passes(*state, *filter_) || !filter_->AcceptsNormal(FromB2(normal))) {
        return;
    }
    RaycastHit2D hit;
    hit.point = FromB2(point);
    hit.normal = FromB2(normal);
    hit.fraction = fraction;
    // Box2D's fraction is a part of the whole ray: 0.25 of a length of 20 is a distance of 5.
    hit.distance = fraction * length_;
    hit.centroid = hit.point;
    Add(*state, hit);
}

int QueryRunner2D::RayCast(const Vec2& origin, const Vec2& direction, float distance,
                           std::span<RaycastHit2D> results, const ContactFilter2D& filter) {
    CheckPoint(origin);
    const float length = CastLength(distance);
    Vec2 unit;
    if (!UnitDirection(direction, unit)) {
        return 0;
    }
    const b2Vec2 from = ToB2(origin);
    // The test below uses the rounded end points because a short ray far out can vanish: at x =
    // 1000000 floats are 0.0625 apart, so a length of 0.01 along x leaves `to` equal to `from`.
    const b2Vec2 to = ToB2(origin + unit * length);
    // Box2D asserts on a ray of no length.
    if ((to - from).LengthSquared() <= 0.0f) {
        return 0;
    }
    Begin(filter, length);
    RayCollector collector(*this);
    // Box2D reports no hit for a circle or polygon that the ray starts inside, unlike ShapeCast,
    // which gives such a hit at distance 0.
    world_.RayCast(&collector, from, to);
    return WriteHits(results);
}

bool QueryRunner2D::Touches(const CastShape2D& shape, b2Fixture& fixture, int child) const {
    b2DistanceInput input = InputFor<b2DistanceInput>(shape, fixture, child);
    // Measures between the bare cores; the radii are added in the comparison below, where a
    // polygon's skin can be left out. A cast circle of radius 0.5 touches a circle of radius 1
    // when their centres are at most 1.5 apart.
    input.useRadii = false;
    // b2Distance reads the cache's count, so it must start at zero for a fresh search.
    b2SimplexCache cache{};
    b2DistanceOutput output;
    output.pointA = b2Vec2(0.0f, 0.0f);
    output.pointB = b2Vec2(0.0f, 0.0f);
    output.distance = 0.0f;
    output.iterations = 0;
    b2Distance(&output, &cache, &input);
    return output.distance <= shape.radius + SolidRadius(*fixture.GetShape());
}

bool QueryRunner2D::CastAgainst(const CastShape2D& shape, b2Fixture& fixture, int child,
                                const b2Vec2& translation, Found& found) const {
    // Needs Begin to have stored a length above 0; ShapeCast returns early otherwise.
    const Vec2 unit = FromB2(translation) / length_;
    // An overlap at the start is settled before the sweep. It has no single touch point or surface
    // normal, so the hit takes the shape's centre and the reverse of the travel.
    if (Touches(shape, fixture, child)) {
        found.hit.distance = 0.0f;
        found.hit.fraction = 0.0f;
        found.hit.normal = -unit;
        found.hit.centroid = shape.Centre();
        found.hit.point = shape.Centre();
        return true;
    }
    b2ShapeCastInput input = InputFor<b2ShapeCastInput>(shape, fixture, child);
    input.translationB = translation;
    b2ShapeCastOutput output;
    output.point = b2Vec2(0.0f, 0.0f);
    output.normal = b2Vec2(0.0f, 0.0f);
    output.lambda = 1.0f;
    output.iterations = 0;
    if (!b2ShapeCast(&output, &input)) {
        return false;
    }
    // Lambda is the part of the translation travelled: 0.3 of a length of 10 gives a distance of
    // 3, with the centroid 3 units on from the start.
    found.hit.fraction = output.lambda;
    found.hit.distance = output.lambda * length_;
    found.hit.point = FromB2(output.point);
    found.hit.normal = FromB2(output.normal);
    found.hit.centroid = shape.Centre() + unit * found.hit.distance;
    return true;
}

int QueryRunner2D::ShapeCast(const CastShape2D& shape, const Vec2& direction, float distance,
                             std::span<RaycastHit2D> results, const ContactFilter2D& filter) {
    const float length = CastLength(distance);
    Vec2 unit;
    // A cast of zero length finds nothing, even where the shape already overlaps a collider;
    // Overlap answers that case.
    if (!UnitDirection(direction, unit) || length <= 0.0f) {
        return 0;
    }
    Begin(filter, length);
    const b2Vec2 translation = ToB2(unit * length);
    ForEachProxy(shape.Bounds(translation), [&](b2Fixture& fixture, int child) {
        ColliderState2D* state = StateOf(&fixture);
        Found found;
        // The order matters: the filter spares turned-down colliders the costly sweep, and the
        // normal is known only once CastAgainst has succeeded.
        if (state != nullptr && Passes(*state, filter) &&
            CastAgainst(shape, fixture, child, translation, found) &&
            filter.AcceptsNormal(found.hit.normal)) {
            Add(*state, found.hit);
        }
    });
    return WriteHits(results);
}

bool QueryRunner2D::ContainsPoint(b2Fixture& fixture, const Vec2& point) const {
    const b2Shape::Type type = fixture.GetType();
    // Edges and chains have no inside. Solid outlines built from chains are answered by
    // InsideOutlines instead.
    return (type == b2Shape::e_circle || type == b2Shape::e_polygon) &&
           fixture.TestPoint(ToB2(point));
}

bool QueryRunner2D::InsideOutlines(const ColliderState2D& state, const Vec2& point) const {
    // Outlines are stored in the body's frame, so the point is brought into it once rather than
    // moving every outline. The body must not be null; ForEachOutlined sees to that.
    const Vec2 local = FromB2(b2MulT(state.body->GetTransform(), ToB2(point)));
    // A square with a square hole is two outlines: a point in the hole lies inside both, an even
    // number, and so counts as outside.
    return Outline2D::ContainsEvenOdd(
        std::span(state.outlines.data(), static_cast<size_t>(state.outlineCount)), local);
}

int QueryRunner2D::OverlapPoint(const Vec2& point, std::span<Ref<Collider2D>> results,
                                const ContactFilter2D& filter) {
    CheckPoint(point);
    Begin(filter, 0.0f);
    b2AABB box;
    // A hair-wide box around the point just gathers candidates; ContainsPoint decides.
    box.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
    ForEachProxy(box, [&](b2Fixture& fixture, int) {
        ColliderState2D* state = StateOf(&fixture);
        if (state != nullptr && Passes(*state, filter) && ContainsPoint(fixture, point)) {
            // The hit stays empty because WriteColliders reads nothing but the collider's state.
            Add(*state, RaycastHit2D{});
        }
    });
    ForEachOutlined([&](ColliderState2D& state) {
        if (Passes(state, filter) && InsideOutlines(state, point)) {
            Add(state, RaycastHit2D{});
        }
    });
    return WriteColliders(results);
}

int QueryRunner2D::Overlap(const CastShape2D& shape, std::span<Ref<Collider2D>> results,
                           const ContactFilter2D& filter) {
    Begin(filter, 0.0f);
    ForEachProxy(shape.Bounds(), [&](b2Fixture& fixture, int child) {
        ColliderState2D* state = StateOf(&fixture);
        if (state != nullptr && Passes(*state, filter) && Touches(shape, fixture, child)) {
            Add(*state, RaycastHit2D{});
        }
    });
    // A shape wholly inside a solid outline touches none of its edges.
    ForEachOutlined([&](ColliderState2D& state) {
        // The centre is enough: a shape that touches no edge lies wholly on one side of the
        // outline, and one that does touch was found above. A collider found both ways is written
        // once.
        if (Passes(state, filter) && InsideOutlines(state, shape.Centre())) {
            Add(state, RaycastHit2D{});
        }
    });
    return WriteColliders(results);
}

// Treats each collider as a flat figure in the plane z = its transform's depth and finds where the
// 3D ray crosses that plane.
int QueryRunner2D::RayIntersection(const Vec3& origin, const Vec3& direction, float distance,
                                   std::uint32_t layerMask, std::span<RaycastHit2D> results) {
    if (!IsFinite(origin) || !IsFinite(direction)) {
        throw std::invalid_argument("ray origin and direction must be finite");
    }
    const float length = CastLength(distance);
    const float norm = glm::length(direction);
    if (!(norm > 1e-12f)) {
        return 0;
    }
    const Vec3 unit = direction / norm;
    ContactFilter2D filter;
    filter.SetLayerMask(layerMask);
    // Also keeps `pierce` from dividing by a z near zero.
    if (std::abs(unit.z) < 1e-6f) {
        // Along a plane: an ordinary cast among colliders at the ray's own depth.
        filter.SetDepth(origin.z, origin.z);
        return RayCast(Vec2(origin), Vec2(unit), length, results, filter);
    }
    Begin(filter, length);
    const Vec2 from(origin);
    const Vec2 to(origin + unit * length);
    b2AABB box;
    // The ray's ends seen along z: any crossing within the length falls between them, so this box
    // misses no candidate.
    box.lowerBound = ToB2(glm::min(from, to));
    box.upperBound = ToB2(glm::max(from, to));
    const auto pierce = [&](ColliderState2D& state, auto&& contains) {
        // Travel to the collider's plane. From z = -10 along (0, 0.6, 0.8) to a collider at z = 0,
        // t is 10 / 0.8 = 12.5 and the point has moved 7.5 in y. A plane behind the origin gives a
        // negative t and is dropped.
        const float t = (state.component->GetTransform().Position().z - origin.z) / unit.z;
        const Vec2 at = from + Vec2(unit) * t;
        if (t >= 0.0f && t <= length && contains(at)) {
            RaycastHit2D hit;
            hit.point = at;
            hit.centroid = at;
            hit.distance = t;
            // A ray of zero length can still hit a collider in its origin's plane; this avoids 0 /
            // 0 there. The normal stays zero, as a crossing meets no edge.
            hit.fraction = length > 0.0f ? t / length : 0.0f;
            Add(state, hit);
        }
    };
    ForEachProxy(box, [&](b2Fixture& fixture, int) {
        ColliderState2D* state = StateOf(&fixture);
        if (state != nullptr && Passes(*state, filter)) {
            pierce(*state, [&](const Vec2& at) { return ContainsPoint(fixture, at); });
        }
    });
    ForEachOutlined([&](ColliderState2D& state) {
        if (Passes(state, filter)) {
            pierce(state, [&](const Vec2& at) { return InsideOutlines(state, at); });
        }
    });
    return WriteHits(results);
}

Bounds2D QueryRunner2D::BoundsOf(const ColliderState2D& state) {
    // With no shapes to measure, the result is a box of no size at the transform's position, not
    // the inverted start value used below.
    if (state.body == nullptr || state.fixtures.empty()) {
        const Vec2 at(state.component->GetTransform().Position());
        return Bounds2D{at, at};
    }
    // Starts inside out, so the first point sets both corners.
    Bounds2D bounds{Vec2(b2_maxFloat), Vec2(-b2_maxFloat)};
    const b2Transform& pose = state.body->GetTransform();
    for (b2Fixture* fixture : state.fixtures) {
        ExtendByShape(bounds, *fixture->GetShape(), pose);
    }
    return bounds;
}

int QueryRunner2D::ContactsOf(const ColliderState2D& state, std::span<ContactPoint2D> contacts) {
    if (state.body == nullptr) {
        return 0;
    }
    int written = 0;
    // The list belongs to the whole body, which may carry several colliders, so contacts of its
    // other fixtures are passed over.
    for (b2ContactEdge* edge = state.body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact& contact = *edge->contact;
        const bool isA = StateOf(contact.GetFixtureA()) == &state;
        const bool isB = StateOf(contact.GetFixtureB()) == &state;
        // Box2D keeps a contact as soon as the enlarged boxes overlap, hence the IsTouching test.
        // Sensor contacts carry no points.
        if (!contact.IsTouching() || (!isA && !isB) || contact.GetFixtureA()->IsSensor() ||
            contact.GetFixtureB()->IsSensor()) {
            continue;
        }
        b2WorldManifold manifold;
        // Box2D leaves it untouched for a manifold without points.
        manifold.normal = b2Vec2(0.0f, 0.0f);
        contact.GetWorldManifold(&manifold);
        // Box2D's normal runs from fixture A to fixture B. Flipping it when this collider is A
        // makes it point towards this collider in either case.
        const Vec2 normal = FromB2(manifold.normal) * (isA ? -1.0f : 1.0f);
        for (int32 i = 0; i < contact.GetManifold()->pointCount; ++i) {
            // Tested per point, since one contact can bring two and `contacts` may fill between
            // them.
            if (static_cast<size_t>(written) == contacts.size()) {
                return written;
            }
            contacts[static_cast<size_t>(written++)] =
                ContactPoint2D{FromB2(manifold.points[i]), normal, manifold.separations[i]};
        }
    }
    return written;
}

}  // namespace tf
