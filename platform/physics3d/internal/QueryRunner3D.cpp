/*
 * Answers ray casts, shape casts and overlap tests against the Bullet world, with at most one
 * result per collider. Each query starts with Begin, which empties the found list and sets the
 * filter; hits then pass through Accepts and Add, and the list is copied into the caller's span.
 * Rays and sweeps run through Bullet callbacks, while overlaps walk the world's objects and test
 * shapes directly. A shape cast does both: overlaps at its start first, then the sweep. The found
 * list, the filter and the mark are shared by all of these, so one query must finish before the
 * next begins on the same runner.
 */
#include "platform/physics3d/internal/QueryRunner3D.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/PhysicsLimits3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/internal/BodyState3D.h"
#include "platform/physics3d/internal/BulletConvert.h"
#include "platform/physics3d/internal/ColliderState3D.h"

namespace tf {
namespace {

// The compound child a hit names; Bullet puts it in the triangle index for compounds.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    // Without shape info the child is -1: ColliderOf then gives nullptr for a body, and ignores
    // the index for a collider that has its own object.
    return info != nullptr ? info->m_triangleIndex : -1;
}

RaycastHit3D MakeHit(const ColliderState3D& state, const Vec3& point, const Vec3& normal,
                     float distance) {
    RaycastHit3D hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider3D>(state.component);
    // A collider that no body holds leaves the hit's rigidBody at its default.
    if (state.owner != nullptr) {
        hit.rigidBody = Ref<RigidBody3D>(state.owner->component);
    }
    return hit;
}

// A Bullet result callback that hears only of colliders, and hands the ones the running query
// takes to it.
template <class Callback>
struct ColliderCallback : Callback {
    explicit ColliderCallback(QueryRunner3D& runner) : runner_(runner) {}

    // Replaces Bullet's group and mask test. Layers and triggers are judged later, per collider,
    // because one body's compound can hold colliders from objects on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != nullptr;
    }

    // The collider that a hit on `object` stands for, if the query takes it.
    ColliderState3D* Taken(const btCollisionObject* object,
                           const btCollisionWorld::LocalShapeInfo* shape) const {
        ColliderState3D* state = ColliderOf(object, ChildOf(shape));
        return runner_.Accepts(state) ? state : nullptr;
    }

    // A hit's unit normal in world axes.
    static Vec3 WorldNormal(const btCollisionObject* object, btVector3 normal, bool inWorld) {
        // Bullet says per hit which frame the normal is in. A local one needs only the object's
        // rotation, since a translation does not change a direction.
        if (!inWorld) {
            normal = object->getWorldTransform().getBasis() * normal;
        }
        return glm::normalize(FromBt(normal));
    }

    QueryRunner3D& runner_;
};

struct RayCallback final : ColliderCallback<btCollisionWorld::RayResultCallback> {
    RayCallback(QueryRunner3D& runner, const Vec3& origin, const Vec3& direction, float length)
        : ColliderCallback(runner), origin_(origin), direction_(direction), length_(length) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        const btCollisionObject* object = result.m_collisionObject;
        if (ColliderState3D* state = Taken(object, result.m_localShapeInfo)) {
            // The fraction runs over the whole ray, whose direction has unit length: 0.25 of a ray
            // 40 long is a hit at distance 10.
            const float distance = result.m_hitFraction * length_;
            runner_.Add(*state, MakeHit(*state, origin_ + direction_ * distance,
                                        WorldNormal(object, result.m_hitNormalLocal, normalInWorld),
                                        distance));
        }
        // Keep going: every collider along the ray.
        return m_closestHitFraction;
    }

    Vec3 origin_;
    Vec3 direction_;
    float length_;
};

struct SweepCallback final : ColliderCallback<btCollisionWorld::ConvexResultCallback> {
    SweepCallback(QueryRunner3D& runner, float length)
        : ColliderCallback(runner), length_(length) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        if (ColliderState3D* state = Taken(object, result.m_localShapeInfo)) {
            // Bullet hands the world point in the field named local.
            runner_.Add(*state, MakeHit(*state, FromBt(result.m_hitPointLocal),
                                        WorldNormal(object, result.m_hitNormalLocal, normalInWorld),
                                        result.m_hitFraction * length_));
        }
        // The closest fraction is never lowered here, so a near hit does not shorten the sweep and
        // colliders behind it are still reported.
        return m_closestHitFraction;
    }

    float length_;
};

// Whether two convex shapes touch or overlap. Everything lives on the stack.
bool Touches(const btConvexShape& a, const btTransform& atA, const btConvexShape& b,
             const btTransform& atB) {
    // GJK finds the distance between separate shapes, and the EPA solver takes over when they
    // penetrate, giving a negative distance. Exact contact, at 0, counts as touching. Without a
    // result from Bullet the answer is no.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&a, &b, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = atA;
    input.m_transformB = atB;
    btPointCollector output;
    gjk.getClosestPoints(input, output, nullptr);
    return output.m_hasResult && output.m_distance <= 0.0f;
}

// Looks for one triangle of a mesh that the probe touches.
struct TriangleProbe final : btTriangleCallback {
    TriangleProbe(const btConvexShape& probe, const btTransform& at) : probe_(probe), at_(at) {}

    void processTriangle(btVector3* triangle, int, int) override {
        // Bullet's triangle walk cannot be stopped from the callback, so once one triangle
        // touches, the rest are passed over cheaply.
        if (hit) {
            return;
        }
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        // Bullet gives shapes a collision margin by default, which would thicken the triangle and
        // report probes that only come near it.
        shape.setMargin(0.0f);
        hit = Touches(probe_, at_, shape, btTransform::getIdentity());
    }

    const btConvexShape& probe_;
    // The probe's pose in the mesh's frame, not in the world's; the triangles arrive in that
    // frame, hence their identity transform.
    btTransform at_;
    bool hit = false;
};

bool TouchesMesh(const btConvexShape& probe, const btTransform& at, const btConcaveShape& mesh,
                 const btTransform& meshAt) {
    // Moving the one probe into the mesh's frame saves transforming every triangle, and gives the
    // box that the mesh's own triangle lookup expects.
    const btTransform inMesh = meshAt.inverse() * at;
    btVector3 low;
    btVector3 high;
    probe.getAabb(inMesh, low, high);
    TriangleProbe callback(probe, inMesh);
    mesh.processAllTriangles(&callback, low, high);
    return callback.hit;
}

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Refuses directions that cannot be normalised: a zero vector would divide by zero and spread NaN
// through the cast.
bool Usable(const Vec3& direction) {
    return std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
           glm::length(direction) > 1e-12f;
}

// A collider's own shape: convex, a mesh, or a mesh cut into tiles.
bool TouchesShape(const btConvexShape& probe, const btTransform& at, const btCollisionShape& shape,
                  const btTransform& shapeAt) {
    if (shape.isConvex()) {
        return Touches(probe, at, static_cast<const btConvexShape&>(shape), shapeAt);
    }
    if (shape.isConcave()) {
        return TouchesMesh(probe, at, static_cast<const btConcaveShape&>(shape), shapeAt);
    }
    if (!shape.isCompound()) {
        return false;
    }
    // Tiles are screened by bounding box, so the costly exact test runs only for those near the
    // probe. A child's pose is its parent's pose times its own, and the recursion lets each child
    // be convex or a mesh.
    btVector3 low;
    btVector3 high;
    probe.getAabb(at, low, high);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int c = 0; c < compound.getNumChildShapes(); ++c) {
        const btTransform childAt = shapeAt * compound.getChildTransform(c);
        btVector3 childLow;
        btVector3 childHigh;
        compound.getChildShape(c)->getAabb(childAt, childLow, childHigh);
        if (TestAabbAgainstAabb2(low, high, childLow, childHigh) &&
            TouchesShape(probe, at, *compound.getChildShape(c), childAt)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Must run before Accepts or Add in each query, as both read what it sets. Colliders keep the mark
// of the last query that found them, so changing the mark makes them all count as not yet found,
// with no pass over them to reset a flag.
void QueryRunner3D::Begin(std::uint32_t layerMask, QueryTriggers3D triggers) {
    found_.clear();
    layerMask_ = layerMask;
    hitTriggers_ = triggers == QueryTriggers3D::Hit ||
                   (triggers == QueryTriggers3D::UseGlobal && settings_.queriesHitTriggers);
    // A fresh mark tells this query's colliders apart; zero is never one.
    if (++mark_ == 0) {
        mark_ = 1;
    }
}

bool QueryRunner3D::Accepts(const ColliderState3D* state) const {
    // ColliderOf can give nullptr, and a collider's component may already be destroyed while its
    // state is still here.
    if (state == nullptr || !state->component->IsAlive()) {
        return false;
    }
    if (state->trigger && !hitTriggers_) {
        return false;
    }
    const int layer = state->component->Object().Layer();
    // Bit n of the mask stands for layer n: a collider on layer 3 needs bit value 8. A mask of 0
    // takes nothing.
    return (layerMask_ & (std::uint32_t{1} << layer)) != 0;
}

void QueryRunner3D::Add(ColliderState3D& state, const RaycastHit3D& hit) {
    // The first hit on a collider marks it and adds an entry; only later hits search the list.
    // Several triangles or tiles of one mesh may report: distances 5, 3 and 4 leave a single entry
    // at 3.
    if (state.queryMark != mark_) {
        state.queryMark = mark_;
        found_.push_back(Found{&state, hit});
        return;
    }
    for (Found& found : found_) {
        if (found.state == &state) {
            if (hit.distance < found.hit.distance) {
                found.hit = hit;
            }
            return;
        }
    }
}

// Shortens a cast to what can matter, so that an infinite or huge maxDistance still gives Bullet a
// finite end point. `extent` is the extra length a swept shape needs; a ray passes 0.
float QueryRunner3D::Reach(const Vec3& origin, float maxDistance, float extent) const {
    // The box around everything in the world, from the objects' own boxes: the broadphase's
    // answer leaves out what it has not sorted yet.
    btVector3 low(0, 0, 0);
    btVector3 high(0, 0, 0);
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    bool first = true;
    for (int i = 0; i < objects.size(); ++i) {
        if (const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle()) {
            // The first box replaces the zero start values; otherwise the world's origin would
            // always be counted in.
            if (first) {
                low = proxy->m_aabbMin;
                high = proxy->m_aabbMax;
                first = false;
            }
            low.setMin(proxy->m_aabbMin);
            high.setMax(proxy->m_aabbMax);
        }
    }
    const Vec3 centre = FromBt((low + high) * 0.5f);
    const float radius = glm::length(FromBt(high - low)) * 0.5f;
    // Distance to the centre of the bounding sphere plus its radius reaches past its far side in
    // any direction. With a box from (-10, 0, -10) to (10, 0, 10) the radius is about 14.1, so a
    // ray from (20, 0, 0) needs about 34.1.
    float reach = glm::length(origin - centre) + radius + extent;
    if (!std::isfinite(reach)) {
        reach = PhysicsLimits3D::MaxQueryDistance;
    }
    return std::min({maxDistance, reach, PhysicsLimits3D::MaxQueryDistance});
}

int QueryRunner3D::WriteHits(std::span<RaycastHit3D> results) {
    // Sorting comes before cutting to the span's size, so a short span gets the nearest hits: room
    // for 2 out of 5 keeps the closest two. Hits at equal distance have no fixed order.
    std::sort(found_.begin(), found_.end(),
              [](const Found& a, const Found& b) { return a.hit.distance < b.hit.distance; });
    const std::size_t count = std::min(found_.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        results[i] = found_[i].hit;
    }
    return static_cast<int>(count);
}

int QueryRunner3D::RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, QueryTriggers3D triggers,
                           std::span<RaycastHit3D> results) {
    Begin(layerMask, triggers);
    // Written as a negated comparison so that a NaN distance is refused too. Begin has already
    // emptied the list, and the caller's results stay untouched.
    if (!Usable(direction) || !(maxDistance > 0.0f) || !Finite(ToBt(origin))) {
        return 0;
    }
    const Vec3 unit = glm::normalize(direction);
    const float length = Reach(origin, maxDistance, 0.0f);
    RayCallback callback(*this, origin, unit, length);
    world_.rayTest(ToBt(origin), ToBt(origin + unit * length), callback);
    return WriteHits(results);
}

// Walks the world's objects rather than its broadphase tree, whose box test allocates a stack on
// every call; a level has few enough objects.
void QueryRunner3D::OverlapInto(const btConvexShape& shape, const btTransform& at,
                                const Vec3& back) {
    btVector3 low;
    btVector3 high;
    shape.getAabb(at, low, high);
    const Vec3 centre = FromBt(at.getOrigin());
    const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        // An object without a broadphase proxy has no box to compare and is skipped. The box test
        // keeps distant objects away from the exact one.
        if (proxy == nullptr ||
            !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) {
            continue;
        }
        const btCollisionShape& objectShape = *object.getCollisionShape();
        const btTransform& objectAt = object.getWorldTransform();
        // A body's compound stands for several colliders, so each child is filtered and tested by
        // itself, and one touching child does not end the loop. Other objects stand for one
        // collider at most.
        if (static_cast<ObjectKind3D>(object.getUserIndex()) == ObjectKind3D::Body) {
            const auto& compound = static_cast<const btCompoundShape&>(objectShape);
            for (int c = 0; c < compound.getNumChildShapes(); ++c) {
                ColliderState3D* state = ColliderOf(&object, c);
                if (Accepts(state) && state->queryMark != mark_ &&
                    Touches(shape, at,
                            *static_cast<const btConvexShape*>(compound.getChildShape(c)),
                            objectAt * compound.getChildTransform(c))) {
                    // An overlap has no single contact point, so the probe's origin stands in for
                    // it, at distance 0 with the normal the caller chose.
                    Add(*state, MakeHit(*state, centre, back, 0.0f));
                }
            }
            continue;
        }
        ColliderState3D* state = ColliderOf(&object, -1);
        if (!Accepts(state) || state->queryMark == mark_) {
            continue;
        }
        if (TouchesShape(shape, at, objectShape, objectAt)) {
            Add(*state, MakeHit(*state, centre, back, 0.0f));
        }
    }
}

int QueryRunner3D::ShapeCast(const btConvexShape& shape, const btTransform& from,
                             const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                             QueryTriggers3D triggers, std::span<RaycastHit3D> results) {
    Begin(layerMask, triggers);
    // Unlike RayCast, a distance of 0 is allowed here: it reports just what the shape overlaps
    // where it starts. NaN fails the comparison and is refused.
    if (!Usable(direction) || !(maxDistance >= 0.0f) || !Finite(from.getOrigin())) {
        return 0;
    }
    const Vec3 unit = glm::normalize(direction);
    // Colliders overlapped at the start get a normal facing back against the cast.
    OverlapInto(shape, from, -unit);
    btVector3 low;
    btVector3 high;
    // The box diagonal is added to the reach because the shape's origin may lie away from the
    // surface that hits. A box 2 wide on each axis adds about 3.46.
    shape.getAabb(btTransform::getIdentity(), low, high);
    const float length =
        Reach(FromBt(from.getOrigin()), maxDistance, glm::length(FromBt(high - low)));
    if (length > 0.0f) {
        // Colliders the shape starts in are reported at 0 already; the sweep cannot beat that.
        SweepCallback callback(*this, length);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + ToBt(unit * length));
        world_.convexSweepTest(&shape, from, to, callback, 0.0f);
    }
    return WriteHits(results);
}

// Results come in the order the world lists its objects, unsorted, since every distance is 0.
// Colliders beyond the span's size are dropped, and the return value counts only those written.
int QueryRunner3D::Overlap(const btConvexShape& shape, const btTransform& at,
                           std::uint32_t layerMask, QueryTriggers3D triggers,
                           std::span<Ref<Collider3D>> results) {
    Begin(layerMask, triggers);
    if (!Finite(at.getOrigin())) {
        return 0;
    }
    OverlapInto(shape, at, Vec3(0.0f));
    const std::size_t count = std::min(found_.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        results[i] = found_[i].hit.collider;
    }
    return static_cast<int>(count);
}

}  // namespace tf
