/*
 * Runs a Bullet world for the scene. A step syncs scene changes in, sets each body's gravity,
 * steps Bullet, pulls the poses back and then delivers contacts. A query syncs first, so that it
 * sees changes made since the last step, then leaves the search to the queries object in the
 * shared state. Bodies and colliders register themselves; the lists hold raw pointers to state the
 * components own, so an entry must leave its list before its component dies.
 */
#include "platform/physics3d/PhysicsWorld3D.h"

#include <algorithm>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/internal/BodyState3D.h"
#include "platform/physics3d/internal/BulletConvert.h"
#include "platform/physics3d/internal/ColliderState3D.h"
#include "platform/physics3d/internal/WorldState3D.h"
#include "platform/physics3d/internal/WorldSync3D.h"

namespace tf {
namespace {

void* BulletAllocate(std::size_t size) {
    // Running out of memory throws std::bad_alloc here; Bullet never sees a null from this
    // function.
    return ::operator new(size);
}

void BulletFree(void* memory) {
    ::operator delete(memory);
}

// Bullet's memory comes from the C++ allocator, like everything else, so that what counts or
// checks allocations sees it too. Set before Bullet's first allocation.
std::shared_ptr<LayerMatrix> WithBulletAllocator(std::shared_ptr<LayerMatrix> layers) {
    // The static initialiser runs once, however many worlds are made. The layers only pass
    // through, so that the constructor can make this call while evaluating WorldState3D's
    // argument, before any Bullet member of that state is built.
    static const bool installed = [] {
        btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
        return true;
    }();
    (void)installed;
    return layers;
}

// The turn that takes +y to `axis`, for capsules given by their two end centres.
Quat TurnToward(const Vec3& axis) {
    const float length = glm::length(axis);
    // Equal end centres give no direction to turn to. The identity will do, because the capsule
    // then has no length and is a ball. The negated test also catches NaN.
    if (!(length > 1e-6f)) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return Transform::FromToRotation(Vec3(0.0f, 1.0f, 0.0f), axis / length);
}

}  // namespace

WorldState3D::WorldState3D(std::shared_ptr<LayerMatrix> sharedLayers)
    : WorldRoster(std::move(sharedLayers)) {
    // Bullet keeps this address, so the filter must outlive its use and the state must not move;
    // PhysicsWorld3D holds the state through a unique_ptr.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(settings.gravity));
}

PhysicsWorld3D::PhysicsWorld3D(Engine& engine)
    : state_(std::make_unique<WorldState3D>(
          WithBulletAllocator(engine.System<PhysicsLayers>().Shared3D()))) {}

PhysicsWorld3D::~PhysicsWorld3D() {
    // The engine tears its scene down first; anything still here only forgets this world.
    for (ColliderState3D* collider : state_->colliders) {
        // Calls WorldSync3D directly, because RemoveCollider would erase from the list being
        // walked.
        WorldSync3D::ReleaseCollider(*state_, *collider);
        // With the pointer cleared, the component's destructor will not call into a world that is
        // gone.
        collider->component->world_ = nullptr;
    }
    for (BodyState3D* body : state_->bodies) {
        WorldSync3D::RemoveBody(*state_, *body);
        body->component->world_ = nullptr;
    }
}

PhysicsSettings3D& PhysicsWorld3D::Settings() {
    return state_->settings;
}

LayerMatrix& PhysicsWorld3D::Layers() {
    return state_->layers;
}

void PhysicsWorld3D::Sync() {
    WorldSync3D::SyncAll(*state_);
}

void PhysicsWorld3D::PhysicsStep(float step) {
    WorldState3D& w = *state_;
    // The negated test turns away NaN along with zero and negative steps.
    if (!(step > 0.0f)) {
        return;
    }
    WorldSync3D::SyncAll(w);
    const Vec3 gravity = w.settings.gravity;
    // Gravity that is not finite counts as none; handed to Bullet, it would spread into velocities
    // and poses.
    const bool usable = IsFinite(gravity);
    for (BodyState3D* body : w.bodies) {
        if (body->body != nullptr) {
            // Bullet gives a body the world's gravity when it is added, so this loop comes after
            // SyncAll and overwrites it. Doing so at each step lets a changed setting or
            // UseGravity flag take hold at the next one.
            const bool falls = usable && body->component->UseGravity();
            body->body->setGravity(falls ? ToBt(gravity) : btVector3(0, 0, 0));
        }
    }
    w.world.getSolverInfo().m_numIterations = std::max(w.settings.solverIterations, 1);
    w.stepping = true;
    // With 0 substeps Bullet advances by the whole `step` at once. Otherwise it would save up time
    // and move in fixed ticks of its own, out of pace with the engine.
    w.world.stepSimulation(step, 0);
    w.stepping = false;
    // Poses go back before contacts are delivered, so handlers read transforms as this step left
    // them.
    WorldSync3D::PullPoses(w);
    // Game code runs only from here on.
    w.delivering.clear();
    // Contacts are gathered before the first handler runs, since a handler may destroy bodies or
    // colliders.
    w.tracker.Collect(w.dispatcher, w.delivering);
    w.delivery.Deliver(w.delivering);
    w.delivering.clear();
}

void PhysicsWorld3D::AddBody(RigidBody3D& body) {
    state_->bodies.push_back(body.state_.get());
    WorldSync3D::SyncBody(*state_, *body.state_);
}

void PhysicsWorld3D::RemoveBody(RigidBody3D& body) {
    WorldSync3D::RemoveBody(*state_, *body.state_);
    std::erase(state_->bodies, body.state_.get());
    // Clearing the pointer keeps the component's destructor from removing the body a second time
    // after OnDestroy.
    body.world_ = nullptr;
}

void PhysicsWorld3D::BodyChanged(RigidBody3D& body) {
    WorldSync3D::SyncBody(*state_, *body.state_);
}

void PhysicsWorld3D::AddCollider(Collider3D& collider) {
    state_->colliders.push_back(collider.state_.get());
    // A collider is only marked here and waits for the next sync, whereas AddBody syncs its body
    // at once.
    collider.state_->dirty = true;
}

void PhysicsWorld3D::RemoveCollider(Collider3D& collider) {
    WorldSync3D::ReleaseCollider(*state_, *collider.state_);
    std::erase(state_->colliders, collider.state_.get());
    collider.world_ = nullptr;
}

void PhysicsWorld3D::ReleaseCollider(Collider3D& collider) {
    // The list entry stays, so a later sync can build the collider again; RemoveCollider also
    // drops the entry.
    WorldSync3D::ReleaseCollider(*state_, *collider.state_);
}

int PhysicsWorld3D::RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                            std::uint32_t layerMask, QueryTriggers3D triggers,
                            std::span<RaycastHit3D> results) {
    Sync();
    return state_->queries.RayCast(origin, direction, maxDistance, layerMask, triggers, results);
}

int PhysicsWorld3D::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                               float maxDistance, std::uint32_t layerMask, QueryTriggers3D triggers,
                               std::span<RaycastHit3D> results) {
    Sync();
    // A zero, negative or NaN radius finds nothing, though the sync has already run.
    if (!(radius > 0.0f)) {
        return 0;
    }
    const btSphereShape sphere(radius);
    return state_->queries.ShapeCast(sphere, ToBt(origin, Quat(1, 0, 0, 0)), direction, maxDistance,
                                     layerMask, triggers, results);
}

int PhysicsWorld3D::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                            const Quat& orientation, float maxDistance, std::uint32_t layerMask,
                            QueryTriggers3D triggers, std::span<RaycastHit3D> results) {
    Sync();
    // All three half extents must be above zero; one zero or NaN among them is enough to return 0.
    if (!(glm::all(glm::greaterThan(halfExtents, Vec3(0.0f))))) {
        return 0;
    }
    const btBoxShape box(ToBt(halfExtents));
    // The caller's quaternion need not have unit length, but a Bullet rotation must.
    return state_->queries.ShapeCast(box, ToBt(center, glm::normalize(orientation)), direction,
                                     maxDistance, layerMask, triggers, results);
}

int PhysicsWorld3D::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                                const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                                QueryTriggers3D triggers, std::span<RaycastHit3D> results) {
    Sync();
    if (!(radius > 0.0f)) {
        return 0;
    }
    // btCapsuleShape lies along y and takes the distance between the end centres, not the full
    // height. Ends at (0, 0, 0) and (4, 0, 0) give a height of 4, a centre at (2, 0, 0) and a turn
    // from +y to +x.
    const btCapsuleShape capsule(radius, glm::length(point2 - point1));
    const btTransform at = ToBt((point1 + point2) * 0.5f, TurnToward(point2 - point1));
    return state_->queries.ShapeCast(capsule, at, direction, maxDistance, layerMask, triggers,
                                     results);
}

int PhysicsWorld3D::OverlapSphere(const Vec3& position, float radius, std::uint32_t layerMask,
                                  QueryTriggers3D triggers, std::span<Ref<Collider3D>> results) {
    Sync();
    if (!(radius > 0.0f)) {
        return 0;
    }
    const btSphereShape sphere(radius);
    return state_->queries.Overlap(sphere, ToBt(position, Quat(1, 0, 0, 0)), layerMask, triggers,
                                   results);
}

int PhysicsWorld3D::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                               std::uint32_t layerMask, QueryTriggers3D triggers,
                               std::span<Ref<Collider3D>> results) {
    Sync();
    if (!(glm::all(glm::greaterThan(halfExtents, Vec3(0.0f))))) {
        return 0;
    }
    const btBoxShape box(ToBt(halfExtents));
    return state_->queries.Overlap(box, ToBt(center, glm::normalize(orientation)), layerMask,
                                   triggers, results);
}

int PhysicsWorld3D::OverlapCapsule(const Vec3& point1, const Vec3& point2, float radius,
                                   std::uint32_t layerMask, QueryTriggers3D triggers,
                                   std::span<Ref<Collider3D>> results) {
    Sync();
    if (!(radius > 0.0f)) {
        return 0;
    }
    // Placed as in CapsuleCast, and equal end centres again make a ball.
    const btCapsuleShape capsule(radius, glm::length(point2 - point1));
    const btTransform at = ToBt((point1 + point2) * 0.5f, TurnToward(point2 - point1));
    return state_->queries.Overlap(capsule, at, layerMask, triggers, results);
}

}  // namespace tf
