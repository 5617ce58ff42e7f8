/*
 * Declares the engine's 2D physics queries: casts, overlaps, and static reads of one collider's
 * bounds and contacts. The query methods share one set of working fields, found_, filter_, length_
 * and mark_, so a runner serves one query at a time and a callback must not start another on the
 * same runner. Box2D reports ray hits through RayHit, which gets no filter or length of its own.
 */
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics2d/Bounds2D.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/ContactPoint2D.h"
#include "platform/physics2d/PhysicsSettings2D.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace tf {

class Collider2D;
struct CastShape2D;
struct ColliderState2D;

// Runs the world's queries. Hits are gathered in scratch space that only grows, then written to
// the caller's array nearest first, one per collider.
class QueryRunner2D {
public:
    // Keeps references, not copies, so the world, the settings and the collider list must outlive
    // the runner.
    QueryRunner2D(b2World& world, const PhysicsSettings2D& settings,
                  const std::vector<ColliderState2D*>& colliders)
        : world_(world), settings_(settings), colliders_(colliders) {}

    int RayCast(const Vec2& origin, const Vec2& direction, float distance,
                std::span<RaycastHit2D> results, const ContactFilter2D& filter);
    int ShapeCast(const CastShape2D& shape, const Vec2& direction, float distance,
                  std::span<RaycastHit2D> results, const ContactFilter2D& filter);
    int RayIntersection(const Vec3& origin, const Vec3& direction, float distance,
                        std::uint32_t layerMask, std::span<RaycastHit2D> results);
    int OverlapPoint(const Vec2& point, std::span<Ref<Collider2D>> results,
                     const ContactFilter2D& filter);
    int Overlap(const CastShape2D& shape, std::span<Ref<Collider2D>> results,
                const ContactFilter2D& filter);

    // Static, so these two need no runner and leave a query's scratch fields alone.
    static Bounds2D BoundsOf(const ColliderState2D& state);
    static int ContactsOf(const ColliderState2D& state, std::span<ContactPoint2D> contacts);

    // Called back by Box2D's ray cast.
    void RayHit(b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal, float fraction);

private:
    struct Found {
        ColliderState2D* state = nullptr;
        RaycastHit2D hit;
    };

    bool Passes(const ColliderState2D& state, const ContactFilter2D& filter) const;
    template <class F>
    void ForEachProxy(const b2AABB& box, F&& visit);
    template <class F>
    void ForEachOutlined(F&& visit);
    // A Box2D chain shape has one child per edge, so a fixture alone does not name the piece to
    // test; `child` picks it.
    bool CastAgainst(const CastShape2D& shape, b2Fixture& fixture, int child,
                     const b2Vec2& translation, Found& found) const;
    bool Touches(const CastShape2D& shape, b2Fixture& fixture, int child) const;
    bool InsideOutlines(const ColliderState2D& state, const Vec2& point) const;
    bool ContainsPoint(b2Fixture& fixture, const Vec2& point) const;
    void Add(ColliderState2D& state, const RaycastHit2D& hit);
    void Begin(const ContactFilter2D& filter, float length);
    int WriteHits(std::span<RaycastHit2D> results);
    int WriteColliders(std::span<Ref<Collider2D>> results);

    b2World& world_;
    const PhysicsSettings2D& settings_;
    const std::vector<ColliderState2D*>& colliders_;
    std::vector<Found> found_;
    // Points at a filter owned elsewhere, so it is good only as long as that filter lives; null
    // before the first query.
    const ContactFilter2D* filter_ = nullptr;
    // Box2D reports a ray hit as a fraction of the ray, so a distance needs the length too: 0.25
    // along a ray 8 long is 2.
    float length_ = 0.0f;
    unsigned mark_ = 0;
};

}  // namespace tf
