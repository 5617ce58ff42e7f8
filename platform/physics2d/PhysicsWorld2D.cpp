/*
 * Runs the 2D simulation and answers queries over one state object, which lists the bodies and
 * colliders and holds the Box2D world. Components join and leave through calls open to them as
 * friends, and the lists hold plain pointers to their state, so each must leave before that state
 * is freed. A step syncs components into Box2D, advances it, copies poses back and then delivers
 * contacts. Casts and overlaps sync first, so they see changes made since the last step, and leave
 * the search itself to the query runner.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics2d/internal/BodyState2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"
#include "platform/physics2d/internal/CastShape2D.h"
#include "platform/physics2d/internal/ColliderState2D.h"
#include "platform/physics2d/internal/WorldState2D.h"
#include "platform/physics2d/internal/WorldSync2D.h"

namespace tf {

// Gravity is read from settings while world is being built, so settings has to be initialised
// earlier; that follows declaration order, not the order written here.
WorldState2D::WorldState2D(std::shared_ptr<LayerMatrix> sharedLayers)
    : WorldRoster(std::move(sharedLayers)), world(b2Vec2(settings.gravity.x, settings.gravity.y)) {
    // Box2D keeps plain pointers to the listener, so it must stay alive as long as world can call
    // it.
    world.SetContactFilter(&listener);
    world.SetContactListener(&listener);
}

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : state_(std::make_unique<WorldState2D>(engine.System<PhysicsLayers>().Shared2D())) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The engine tears its scene down first; anything still here only forgets this world.
    for (BodyState2D* body : state_->bodies) {
        body->component->world_ = nullptr;
        body->body = nullptr;
    }
    // With world_ null, a collider destroyed later skips its call into the dead world. Box2D frees
    // its bodies and fixtures together with the world, so the pointers are only cleared here, not
    // destroyed one by one.
    for (ColliderState2D* collider : state_->colliders) {
        collider->component->world_ = nullptr;
        collider->body = nullptr;
        collider->ownBody = nullptr;
        collider->owner = nullptr;
        collider->fixtures.clear();
    }
}

PhysicsSettings2D& PhysicsWorld2D::Settings() {
    return state_->settings;
}

LayerMatrix& PhysicsWorld2D::Layers() {
    return state_->layers;
}

// Outside a batch every call syncs. Inside one, the first call syncs and later ones return at
// once, so three queries in a batch cost one sync. syncedKey_ then holds the batch's key, or 0
// outside a batch; calls that change the world set it back to 0.
void PhysicsWorld2D::Sync() {
    if (queryBatches_ > 0) {
        if (batchSynced_) {
            return;
        }
        batchSynced_ = true;
    }
    syncedKey_ = queryBatches_ > 0 ? batchKey_ : 0;
    WorldSync2D::SyncAll(*state_);
}

void PhysicsWorld2D::PhysicsStep(float step) {
    WorldState2D& w = *state_;
    // The negated comparison also turns away NaN, which a plain test for zero or less would let
    // through.
    if (!(step > 0.0f)) {
        return;
    }
    syncedKey_ = 0;
    WorldSync2D::SyncAll(w);
    WorldSync2D::CarryKinematic(w, step);
    // A gravity with an infinite or NaN part is skipped, and the world keeps the last finite value
    // it was given.
    if (IsFinite(w.settings.gravity)) {
        w.world.SetGravity(ToB2(w.settings.gravity));
    }
    // Anything queued before this point is dropped, so handlers hear only of contacts that began
    // in this Step call.
    w.listener.Pending().clear();
    // Iteration counts below 1 are raised: a setting of 0 or -4 runs as one iteration.
    w.world.Step(step, std::max(w.settings.velocityIterations, 1),
                 std::max(w.settings.positionIterations, 1));
    // Poses are written back before delivery, so contact handlers read transforms that match the
    // finished step.
    WorldSync2D::PullPoses(w);
    // Game code runs only from here on, with the world unlocked.
    w.delivering.swap(w.listener.Pending());
    // Delivery walks a list swapped out of the listener, so contacts queued while handlers run
    // cannot change it under the loop.
    w.delivery.Deliver(w.delivering);
    w.delivering.clear();
}

void PhysicsWorld2D::AddBody(RigidBody2D& body) {
    syncedKey_ = 0;
    state_->bodies.push_back(body.state_.get());
    WorldSync2D::SyncBody(*state_, *body.state_);
}

void PhysicsWorld2D::RemoveBody(RigidBody2D& body) {
    syncedKey_ = 0;
    // The Box2D side goes first, then the list entry, whose plain pointer would dangle once the
    // component frees its state.
    WorldSync2D::DestroyBody(*state_, *body.state_);
    std::erase(state_->bodies, body.state_.get());
    body.world_ = nullptr;
}

void PhysicsWorld2D::BodyChanged(RigidBody2D& body) {
    syncedKey_ = 0;
    WorldSync2D::SyncBody(*state_, *body.state_);
    // Tested after SyncBody, so mass is applied to a body whose other settings are already up to
    // date.
    if (body.state_->massDirty) {
        WorldSync2D::ApplyMass(*body.state_);
    }
}

void PhysicsWorld2D::BodyMoved(RigidBody2D& body) {
    syncedKey_ = 0;
    WorldSync2D::PushPose(*body.state_);
}

// Unlike a body, which is synced on the spot, a collider only joins the list here; its dirty mark
// leaves the shapes to the next full sync.
void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    syncedKey_ = 0;
    state_->colliders.push_back(collider.state_.get());
    collider.state_->dirty = true;
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    syncedKey_ = 0;
    WorldSync2D::ReleaseCollider(*state_, *collider.state_);
    std::erase(state_->colliders, collider.state_.get());
    collider.world_ = nullptr;
}

void PhysicsWorld2D::ReleaseCollider(Collider2D& collider) {
    syncedKey_ = 0;
    WorldSync2D::ReleaseCollider(*state_, *collider.state_);
}

Bounds2D PhysicsWorld2D::BoundsOf(const Collider2D& collider) {
    Sync();
    return QueryRunner2D::BoundsOf(*collider.state_);
}

int PhysicsWorld2D::ContactsOf(const Collider2D& collider, std::span<ContactPoint2D> contacts) {
    // No sync here, unlike BoundsOf: contacts are a result of the last step, and moves made since
    // then do not show in them.
    return QueryRunner2D::ContactsOf(*collider.state_, contacts);
}

int PhysicsWorld2D::RayCast(const Vec2& origin, const Vec2& direction, float distance,
                            std::span<RaycastHit2D> results, const ContactFilter2D& filter) {
    Sync();
    return state_->queries.RayCast(origin, direction, distance, results, filter);
}

int PhysicsWorld2D::LineCast(const Vec2& from, const Vec2& to, std::span<RaycastHit2D> results,
                             const ContactFilter2D& filter) {
    // The direction goes on at full length, with the same length as the distance: (0, 0) to (3, 4)
    // passes direction (3, 4) and distance 5. Equal ends pass zero for both.
    return RayCast(from, to - from, glm::length(to - from), results, filter);
}

int PhysicsWorld2D::CircleCast(const Vec2& origin, float radius, const Vec2& direction,
                               float distance, std::span<RaycastHit2D> results,
                               const ContactFilter2D& filter) {
    // Circle, box and capsule casts differ only in the CastShape2D they build; a change to how
    // casts behave belongs in the shared ShapeCast.
    Sync();
    return state_->queries.ShapeCast(CastShape2D::Circle(origin, radius), direction, distance,
                                     results, filter);
}

int PhysicsWorld2D::BoxCast(const Vec2& origin, const Vec2& size, float angle,
                            const Vec2& direction, float distance, std::span<RaycastHit2D> results,
                            const ContactFilter2D& filter) {
    Sync();
    return state_->queries.ShapeCast(CastShape2D::Box(origin, size, angle), direction, distance,
                                     results, filter);
}

int PhysicsWorld2D::CapsuleCast(const Vec2& origin, const Vec2& size,
                                CapsuleDirection2D capsuleDirection, float angle,
                                const Vec2& direction, float distance,
                                std::span<RaycastHit2D> results, const ContactFilter2D& filter) {
    Sync();
    return state_->queries.ShapeCast(CastShape2D::Capsule(origin, size, capsuleDirection, angle),
                                     direction, distance, results, filter);
}

int PhysicsWorld2D::RayIntersection(const Vec3& origin, const Vec3& direction, float distance,
                                    std::uint32_t layerMask, std::span<RaycastHit2D> results) {
    // Takes a bare layer mask in place of a contact filter, so a caller cannot choose depth or
    // trigger handling per call.
    Sync();
    return state_->queries.RayIntersection(origin, direction, distance, layerMask, results);
}

int PhysicsWorld2D::OverlapPoint(const Vec2& point, std::span<Ref<Collider2D>> results,
                                 const ContactFilter2D& filter) {
    Sync();
    return state_->queries.OverlapPoint(point, results, filter);
}

int PhysicsWorld2D::OverlapCircle(const Vec2& point, float radius,
                                  std::span<Ref<Collider2D>> results,
                                  const ContactFilter2D& filter) {
    Sync();
    // The circle, area, box and capsule tests all go through this one Overlap call; only the point
    // test has its own.
    return state_->queries.Overlap(CastShape2D::Circle(point, radius), results, filter);
}

int PhysicsWorld2D::OverlapArea(const Vec2& pointA, const Vec2& pointB,
                                std::span<Ref<Collider2D>> results, const ContactFilter2D& filter) {
    Sync();
    return state_->queries.Overlap(CastShape2D::Area(pointA, pointB), results, filter);
}

int PhysicsWorld2D::OverlapBox(const Vec2& point, const Vec2& size, float angle,
                               std::span<Ref<Collider2D>> results, const ContactFilter2D& filter) {
    Sync();
    return state_->queries.Overlap(CastShape2D::Box(point, size, angle), results, filter);
}

int PhysicsWorld2D::OverlapCapsule(const Vec2& point, const Vec2& size,
                                   CapsuleDirection2D capsuleDirection, float angle,
                                   std::span<Ref<Collider2D>> results,
                                   const ContactFilter2D& filter) {
    Sync();
    return state_->queries.Overlap(CastShape2D::Capsule(point, size, capsuleDirection, angle),
                                   results, filter);
}

}  // namespace tf
