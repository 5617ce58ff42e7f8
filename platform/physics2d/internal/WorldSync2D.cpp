/*
 * Carries state between scene components and Box2D in both directions. Transforms and settings go
 * into bodies and fixtures, and simulated poses come back in PullPoses. Each body remembers the
 * last transform pose exchanged (synced) and the last pose read from Box2D (pulledPosition,
 * pulledAngle), which is how one side's changes are told from the other's. Dirty flags put off
 * mass, settings and shape work until a sync. Box2D forbids structural changes while its world is
 * locked, so destruction then goes through the stray lists.
 */
#include "platform/physics2d/internal/WorldSync2D.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/ColliderOwner.h"
#include "platform/physics/PoseCheck.h"
#include "platform/physics/SyncOrder.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsLimits2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics2d/internal/BodyMass2D.h"
#include "platform/physics2d/internal/BodyState2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"
#include "platform/physics2d/internal/ColliderState2D.h"
#include "platform/physics2d/internal/FixtureBuilder2D.h"
#include "platform/physics2d/internal/WorldState2D.h"

namespace tf {
namespace {

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Dynamic:
            break;
    }
    // Dynamic is also the result for a value outside the enum.
    return b2_dynamicBody;
}

// A pose Box2D can take, into `at`: false for a broken one.
bool GoodPose(const Component& component, const Vec3& position, float angle, PoseLog& logged,
              b2Vec2& at) {
    // The angle counts towards finite although only the position is handed on, so a NaN rotation
    // rejects the whole pose. On false, `at` keeps what the caller put there.
    const bool finite = IsFinite(position) && std::isfinite(angle);
    const std::optional<Vec2> good = PoseCheck::Position(component, finite, Vec2(position), logged);
    if (good) {
        at = tf::ToB2(*good);
    }
    return good.has_value();
}

}  // namespace

// Does nothing while Box2D is inside a step. Strays are flushed before the sync begins, so it
// works on a world without leftovers.
void WorldSync2D::SyncAll(WorldState2D& world) {
    if (world.world.IsLocked()) {
        return;
    }
    FlushStrays(world);
    SyncOrder::Run<WorldSync2D>(world);
}

void WorldSync2D::SettleBody(WorldState2D& /*world*/, BodyState2D& body) {
    // The flag gathers any number of collider and settings changes into one mass computation.
    if (body.massDirty) {
        ApplyMass(body);
    }
}

// Needs an unlocked world. Fixtures go before bodies, because destroying a body frees its fixtures
// and would leave dangling pointers in strayFixtures.
void WorldSync2D::FlushStrays(WorldState2D& world) {
    for (b2Fixture* fixture : world.strayFixtures) {
        fixture->GetBody()->DestroyFixture(fixture);
    }
    world.strayFixtures.clear();
    for (b2Body* body : world.strayBodies) {
        world.world.DestroyBody(body);
    }
    world.strayBodies.clear();
}

void WorldSync2D::Refilter(WorldState2D& world) {
    if (!world.LayersChanged()) {
        return;
    }
    for (ColliderState2D* collider : world.colliders) {
        for (b2Fixture* fixture : collider->fixtures) {
            // Box2D keeps its earlier filter decision for an existing contact until the fixture is
            // refiltered.
            fixture->Refilter();
        }
    }
}

// Creates the Box2D body once. While the world is locked body.body can stay null, so callers check
// it afterwards.
void WorldSync2D::EnsureBody(WorldState2D& world, BodyState2D& body) {
    if (body.body != nullptr || world.world.IsLocked()) {
        return;
    }
    const RigidBody2D& component = *body.component;
    const Transform& transform = component.GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    const float angle = AngleAboutZ(rotation);
    b2BodyDef def;
    def.type = ToB2(component.type_);
    b2Vec2 at(0.0f, 0.0f);
    // A broken pose still yields a body, at the origin with angle zero, so colliders have
    // something to attach to.
    if (GoodPose(component, position, angle, body.poseLogged, at)) {
        def.position = at;
        def.angle = angle;
    }
    def.linearVelocity = tf::ToB2(component.velocity_);
    def.angularVelocity = component.angularVelocity_ * DegToRad;
    def.gravityScale = component.gravityScale_;
    def.fixedRotation = component.freezeRotation_;
    def.enabled = component.IsActiveAndEnabled() && component.simulated_;
    // Box2D keeps this raw address, so the BodyState2D must not move in memory while the body
    // exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body = world.world.CreateBody(&def);
    body.synced.Take(position, rotation);
    // Read back from the new body, so PullPoses sees no difference until something really moves
    // it.
    body.pulledPosition = body.body->GetPosition();
    body.pulledAngle = body.body->GetAngle();
    body.settingsDirty = false;
    // The definition already carried the settings, but the mass depends on fixtures that are not
    // attached yet.
    body.massDirty = true;
}

void WorldSync2D::SyncBody(WorldState2D& world, BodyState2D& body) {
    EnsureBody(world, body);
    if (body.body == nullptr) {
        return;
    }
    if (body.settingsDirty) {
        ApplySettings(world, body);
    }
    const RigidBody2D& component = *body.component;
    const bool enabled =
        component.IsAlive() && component.IsActiveAndEnabled() && component.simulated_;
    if (body.body->IsEnabled() != enabled) {
        body.body->SetEnabled(enabled);
    }
    // A disabled body gets no pose and synced is left alone, so a move made meanwhile is still
    // noticed once it is enabled again.
    if (enabled) {
        PushPose(body, false);
    }
}

void WorldSync2D::ApplySettings(WorldState2D& world, BodyState2D& body) {
    if (body.body == nullptr || world.world.IsLocked()) {
        return;
    }
    const RigidBody2D& component = *body.component;
    const b2BodyType type = ToB2(component.type_);
    // SetType drops the body's contacts even when they would still hold, so it is called only on a
    // real change.
    if (body.body->GetType() != type) {
        body.body->SetType(type);
        // Polygon colliders take another form on a dynamic body.
        for (ColliderState2D* collider : world.colliders) {
            if (collider->owner == &body) {
                collider->dirty = true;
            }
        }
    }
    body.body->SetGravityScale(component.gravityScale_);
    body.body->SetFixedRotation(component.freezeRotation_);
    body.settingsDirty = false;
    // SetType and SetFixedRotation can make Box2D recompute mass from fixture densities,
    // overwriting what ApplyMass set, so it has to be applied again.
    body.massDirty = true;
}

void WorldSync2D::ApplyMass(BodyState2D& body) {
    if (body.body == nullptr || body.body->GetWorld()->IsLocked()) {
        return;
    }
    // Cleared for static and kinematic bodies too, since they take no mass data. A later switch to
    // dynamic sets it again in ApplySettings. A locked world returns earlier and keeps the flag.
    body.massDirty = false;
    if (body.body->GetType() != b2_dynamicBody) {
        return;
    }
    // The body's mass spread evenly over its shapes' area.
    const b2MassData data = BodyMass2D::Of(*body.body, body.component->mass_);
    body.body->SetMassData(&data);
}

void WorldSync2D::PushPose(BodyState2D& body, bool teleport) {
    if (body.body == nullptr || body.body->GetWorld()->IsLocked()) {
        return;
    }
    // Kinematic bodies are moved by velocity in CarryBody. This test must precede Follow, which
    // would otherwise use up the change before CarryBody sees it.
    if (!teleport && body.body->GetType() == b2_kinematicBody) {
        return;
    }
    if (!body.synced.Follow(body.component->GetTransform())) {
        return;
    }
    const float angle = AngleAboutZ(body.synced.rotation);
    b2Vec2 at(0.0f, 0.0f);
    if (!GoodPose(*body.component, body.synced.position, angle, body.poseLogged, at)) {
        return;
    }
    // SetTransform does not wake a sleeping body, hence the SetAwake. Recording the resulting pose
    // keeps PullPoses from writing this same move back to the transform.
    body.body->SetTransform(at, angle);
    body.body->SetAwake(true);
    body.pulledPosition = body.body->GetPosition();
    body.pulledAngle = body.body->GetAngle();
}

void WorldSync2D::CarryKinematic(WorldState2D& world, float step) {
    // Written as !(step > 0) so that NaN is refused along with zero and negative steps, as
    // CarryBody divides by it.
    if (world.world.IsLocked() || !(step > 0.0f)) {
        return;
    }
    for (BodyState2D* body : world.bodies) {
        b2Body* b = body->body;
        if (b == nullptr || b->GetType() != b2_kinematicBody || !b->IsEnabled()) {
            continue;
        }
        CarryBody(*body, step);
    }
}

// Turns a transform change into the velocity that covers it in one step, so Box2D sees motion and
// pushes what is in the way. A move of 0.1 with a step of 0.02 gives a speed of 5.
void WorldSync2D::CarryBody(BodyState2D& body, float step) {
    b2Body& b = *body.body;
    const Transform& transform = body.component->GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    if (body.synced.Holds(position, rotation)) {
        // The transform has stopped, but the velocity from the last carry would keep the body
        // going, so the component's own velocity is put back once.
        if (body.carried) {
            body.carried = false;
            b.SetLinearVelocity(tf::ToB2(body.component->velocity_));
            b.SetAngularVelocity(body.component->angularVelocity_ * DegToRad);
        }
        return;
    }
    const float angle = AngleAboutZ(rotation);
    b2Vec2 at(0.0f, 0.0f);
    if (!GoodPose(*body.component, position, angle, body.poseLogged, at)) {
        body.synced.Take(position, rotation);
        return;
    }
    const b2Vec2 move = at - b.GetPosition();
    // Takes the short way round: from 170 to -170 degrees the difference is -340, which becomes a
    // turn of 20.
    const float turn = std::remainder(angle - b.GetAngle(), 2.0f * b2_pi);
    if (move.Length() > PhysicsLimits2D::MaxCarryPerStep ||
        std::abs(turn) > PhysicsLimits2D::MaxCarryTurnPerStep) {
        // A jump, not a movement: nothing should be flung along with it.
        PushPose(body, true);
        // Setting the transform leaves velocities as they were, so one left from an earlier carry
        // is replaced here.
        b.SetLinearVelocity(tf::ToB2(body.component->velocity_));
        b.SetAngularVelocity(body.component->angularVelocity_ * DegToRad);
        body.carried = false;
        return;
    }
    // Taken only after the jump branch, because PushPose there needs synced to still hold the old
    // pose to notice the change.
    body.synced.Take(position, rotation);
    b.SetLinearVelocity((1.0f / step) * move);
    b.SetAngularVelocity(turn / step);
    b.SetAwake(true);
    body.carried = true;
}

void WorldSync2D::PullPoses(WorldState2D& world) {
    for (BodyState2D* body : world.bodies) {
        b2Body* b = body->body;
        if (b == nullptr || !b->IsEnabled() || b->GetType() == b2_staticBody ||
            !body->component->IsAlive()) {
            continue;
        }
        const b2Vec2 position = b->GetPosition();
        const float angle = b->GetAngle();
        // Exact comparison is intended: a body that did not move leaves its transform untouched,
        // free of rounding and of needless writes.
        if (position == body->pulledPosition && angle == body->pulledAngle) {
            continue;
        }
        Transform& transform = body->component->GetTransform();
        transform.SetPosition(Vec3(position.x, position.y, transform.Position().z));
        if (angle != body->pulledAngle) {
            // Turn about z only, keeping any tilt the object has about x and y.
            const Quat rotation = transform.Rotation();
            // Only the missing part is added. With the body at 100 degrees and the object at 90, a
            // turn of 10 is applied in front of the existing rotation, about the world z axis.
            const float turn = angle - AngleAboutZ(rotation);
            transform.SetRotation(glm::angleAxis(turn, Vec3(0.0f, 0.0f, 1.0f)) * rotation);
        }
        body->pulledPosition = position;
        body->pulledAngle = angle;
        // Marks the written pose as already exchanged, so the next push does not mistake it for a
        // move made by game code.
        body->synced.Take(transform);
    }
}

// A null result has two meanings: with waiting false the collider has no rigid body and uses its
// own static one, with waiting true its body cannot be used yet.
BodyState2D* WorldSync2D::OwnerOf(WorldState2D& world, const Collider2D& collider, bool& waiting) {
    RigidBody2D* body = ColliderOwner::Find<RigidBody2D>(collider, waiting);
    if (body == nullptr) {
        return nullptr;
    }
    BodyState2D& state = *body->state_;
    EnsureBody(world, state);
    if (state.body == nullptr) {
        waiting = true;
        return nullptr;
    }
    return &state;
}

ColliderPlacement2D WorldSync2D::PlacementOf(ColliderState2D& state, const BodyState2D* owner) {
    const Collider2D& collider = *state.component;
    ColliderPlacement2D placement;
    placement.scale = PoseCheck::Scale(collider, Vec2(collider.GetTransform().LossyScale()),
                                       state.scaleClampLogged);
    // Without an owner the collider's own body stands at the collider's pose, so offset and angle
    // stay at their defaults.
    if (owner == nullptr) {
        return placement;
    }
    const SceneObject& bodyObject = owner->component->Object();
    const Mat4 relative = ColliderOwner::Frame(collider.Object(), bodyObject);
    const Vec2 bodyScale(bodyObject.GetTransform().LossyScale());
    // A Box2D body has no scale, so the body's scale goes into the offset: (2, 0) under a scale of
    // (3, 1) becomes (6, 0). The angle is read from the x axis column, whose length does not
    // matter.
    placement.translation = bodyScale * Vec2(relative[3]);
    placement.angle = std::atan2(relative[0][1], relative[0][0]);
    return placement;
}

void WorldSync2D::SyncCollider(WorldState2D& world, ColliderState2D& collider) {
    if (world.world.IsLocked()) {
        return;
    }
    const Collider2D& component = *collider.component;
    if (!component.IsAlive() || !component.IsActiveAndEnabled()) {
        ReleaseCollider(world, collider);
        return;
    }
    bool waiting = false;
    BodyState2D* owner = OwnerOf(world, component, waiting);
    // Releasing leaves the collider dirty, so a later sync tries again from scratch.
    if (waiting || (owner == nullptr && !EnsureOwnBody(world, collider))) {
        ReleaseCollider(world, collider);
        return;
    }
    const ColliderPlacement2D placement = PlacementOf(collider, owner);
    const b2Body* target = owner != nullptr ? owner->body : collider.ownBody;
    const int layer = component.Object().Layer();
    // Anything built into the fixtures leads to a rebuild. A layer change alone only needs
    // contacts filtered again, and Refilter merely flags them, so the filter runs after the new
    // layer is stored.
    if (collider.dirty || collider.owner != owner || collider.body != target ||
        !PoseCheck::SameBits(placement, collider.placement) ||
        collider.trigger != component.IsTrigger()) {
        Rebuild(world, collider, owner, placement);
    } else if (collider.layer != layer) {
        for (b2Fixture* fixture : collider.fixtures) {
            fixture->Refilter();
        }
    }
    collider.layer = layer;
    if (owner == nullptr) {
        PushOwnPose(collider);
    }
}

void WorldSync2D::Rebuild(WorldState2D& world, ColliderState2D& collider, BodyState2D* owner,
                          const ColliderPlacement2D& placement) {
    const Collider2D& component = *collider.component;
    b2Body* target = owner != nullptr ? owner->body : collider.ownBody;
    // Only the placement changed (a scale, an offset): the same fixtures may take the new shapes.
    const bool samePlace = !collider.dirty && collider.owner == owner && collider.body == target &&
                           collider.trigger == component.IsTrigger() && !collider.fixtures.empty();
    FixtureBuilder2D builder(collider, *target);
    component.BuildShapes(builder, placement);
    if (builder.Clamped() && !collider.extentClampLogged) {
        Log::Warning(component.Where() +
                     ": its shape reaches past the physics limits from its body; cut to them");
    }
    // Follows the current state, so the warning appears once per stretch of clamping and again if
    // the shape returns to the limits later.
    collider.extentClampLogged = builder.Clamped();
    collider.placement = placement;
    if (owner != nullptr) {
        // Set before the early return below, since reshaped fixtures change the area that the mass
        // is spread over.
        owner->massDirty = true;
    }
    if (samePlace && builder.Reshape()) {
        return;
    }
    // Runs while collider.owner is still the old owner, so that body's mass is marked dirty as
    // well. The own body is dropped once a rigid body takes over.
    DestroyFixtures(world, collider);
    if (owner != nullptr) {
        DestroyOwnBody(world, collider);
    }
    collider.owner = owner;
    collider.body = target;
    collider.trigger = component.IsTrigger();
    collider.dirty = false;
    builder.Finish();
}

void WorldSync2D::DestroyFixtures(WorldState2D& world, ColliderState2D& collider) {
    if (collider.owner != nullptr) {
        collider.owner->massDirty = true;
    }
    const bool locked = world.world.IsLocked();
    for (b2Fixture* fixture : collider.fixtures) {
        if (locked) {
            // The fixture lives on until the next flush, so its link back is cut now, before the
            // state it refers to can go away.
            fixture->GetUserData().pointer = 0;
            world.strayFixtures.push_back(fixture);
        } else {
            fixture->GetBody()->DestroyFixture(fixture);
        }
    }
    collider.fixtures.clear();
    collider.outlineCount = 0;
    // Comes last because Box2D ends touching contacts, and reports it, from inside DestroyFixture.
    world.listener.Forget(*collider.component);
}

void WorldSync2D::DestroyOwnBody(WorldState2D& world, ColliderState2D& collider) {
    if (collider.ownBody == nullptr) {
        return;
    }
    // Fixtures on this body must go first. Destroying the body would free them and leave
    // collider.fixtures dangling.
    if (collider.body == collider.ownBody) {
        DestroyFixtures(world, collider);
        collider.body = nullptr;
    }
    if (world.world.IsLocked()) {
        world.strayBodies.push_back(collider.ownBody);
    } else {
        world.world.DestroyBody(collider.ownBody);
    }
    collider.ownBody = nullptr;
}

// Needs an unlocked world, which SyncCollider checks. False means there is no body and the pose is
// broken; an existing body is kept whatever the pose is now.
bool WorldSync2D::EnsureOwnBody(WorldState2D& world, ColliderState2D& collider) {
    if (collider.ownBody != nullptr) {
        return true;
    }
    const Transform& transform = collider.component->GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    const float angle = AngleAboutZ(rotation);
    b2Vec2 at(0.0f, 0.0f);
    if (!GoodPose(*collider.component, position, angle, collider.poseLogged, at)) {
        return false;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = at;
    def.angle = angle;
    collider.ownBody = world.world.CreateBody(&def);
    collider.synced.Take(position, rotation);
    return true;
}

// Expects ownBody to exist. With a broken pose the body stays at its last good place.
void WorldSync2D::PushOwnPose(ColliderState2D& collider) {
    if (!collider.synced.Follow(collider.component->GetTransform())) {
        return;
    }
    const float angle = AngleAboutZ(collider.synced.rotation);
    b2Vec2 at(0.0f, 0.0f);
    if (GoodPose(*collider.component, collider.synced.position, angle, collider.poseLogged, at)) {
        collider.ownBody->SetTransform(at, angle);
    }
}

void WorldSync2D::ReleaseCollider(WorldState2D& world, ColliderState2D& collider) {
    // An earlier stray fixture may sit on the body about to be destroyed. Flushing first keeps it
    // from being freed with the body and then destroyed a second time.
    if (!world.world.IsLocked()) {
        FlushStrays(world);
    }
    DestroyFixtures(world, collider);
    DestroyOwnBody(world, collider);
    collider.owner = nullptr;
    collider.body = nullptr;
    collider.dirty = true;
}

void WorldSync2D::DestroyBody(WorldState2D& world, BodyState2D& body) {
    if (!world.world.IsLocked()) {
        FlushStrays(world);
    }
    // Colliders let go of their fixtures before the body goes, and being dirty they are rebuilt at
    // a later sync, on another body or on their own.
    for (ColliderState2D* collider : world.colliders) {
        if (collider->owner == &body) {
            ReleaseCollider(world, *collider);
        }
    }
    if (body.body == nullptr) {
        return;
    }
    if (world.world.IsLocked()) {
        world.strayBodies.push_back(body.body);
    } else {
        world.world.DestroyBody(body.body);
    }
    // Null lets EnsureBody create a fresh body for this state later.
    body.body = nullptr;
}

}  // namespace tf
