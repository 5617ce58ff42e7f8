/*
 * Mirrors scene bodies and colliders into Bullet and copies simulated poses back to their
 * transforms. A solid collider under a body, unless it is a mesh, becomes a child of that body's
 * compound; other colliders get a static collision object that is moved by hand. Dirty flags and
 * remembered poses let a sync touch Bullet just where something differs. Attaching or releasing a
 * child only marks the owner's shape dirty, and SettleBody later brings mass, inertia and bounds
 * up to date. Steps that may disturb resting bodies raise the shared wakeBodies flag, which
 * SyncAll acts on at its end.
 */
#include "platform/physics3d/internal/WorldSync3D.h"

#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/ColliderOwner.h"
#include "platform/physics/PoseCheck.h"
#include "platform/physics/SyncOrder.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/internal/BodyState3D.h"
#include "platform/physics3d/internal/BulletConvert.h"
#include "platform/physics3d/internal/ColliderState3D.h"
#include "platform/physics3d/internal/ShapeBuilder3D.h"
#include "platform/physics3d/internal/WorldState3D.h"

namespace tf {
namespace {

// Every object joins the default group and meets every group; the layer filter decides.
constexpr int Group = btBroadphaseProxy::DefaultFilter;
constexpr int AllGroups = btBroadphaseProxy::AllFilter;

// A pose Bullet can take, into `at`: false for a broken one.
bool GoodPose(const Component& component, const Vec3& position, const Quat& rotation,
              PoseLog& logged, btTransform& at) {
    // The length is both test and divisor: a zero quaternion has no direction to normalise, so it
    // is refused like a non-finite one. On failure `at` keeps its old value.
    const float length = glm::length(rotation);
    const bool finite = IsFinite(position) && IsFinite(rotation) && length > 0.0f;
    const std::optional<Vec3> good = PoseCheck::Position(component, finite, position, logged);
    if (good) {
        at = ToBt(*good, rotation / length);
    }
    return good.has_value();
}

// A zero, tiny or non-finite vector gives the fallback, so an axis scaled to 0 still has a
// direction.
Vec3 UnitOr(const Vec3& v, const Vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-12f && std::isfinite(length) ? v / length : fallback;
}

// The turn and shift of a matrix whose axes may be scaled.
btTransform RigidPart(const Mat4& m) {
    // Only x keeps its direction exactly. z is made square to x and y, then y is rebuilt from z
    // and x, which removes shear and mirroring: x = (-1, 0, 0) with y = (0, 1, 0) gives z = (0, 0,
    // -1), a half turn about y.
    const Vec3 x = UnitOr(Vec3(m[0]), Vec3(1, 0, 0));
    const Vec3 y = UnitOr(Vec3(m[1]), Vec3(0, 1, 0));
    const Vec3 z = UnitOr(glm::cross(x, y), Vec3(0, 0, 1));
    const Quat turn = glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
    return ToBt(Vec3(m[3]), glm::normalize(turn));
}

// The centre lies in the pose's own frame and turns with it: a pose at (5, 0, 0) turned 90 degrees
// about z, with centre (1, 0, 0), ends at (5, 1, 0).
btTransform Shifted(const btTransform& pose, const Vec3& centre) {
    return pose * btTransform(btQuaternion::getIdentity(), ToBt(centre));
}

// Compares addresses, so a single real child is not mistaken for the placeholder. EnsureBody must
// have run, as the compound is dereferenced.
bool HasPlaceholder(const BodyState3D& body) {
    const btCompoundShape& compound = *body.compound;
    return compound.getNumChildShapes() == 1 && compound.getChildShape(0) == body.placeholder.get();
}

}  // namespace

void WorldSync3D::ApplyMass(BodyState3D& body) {
    btRigidBody& b = *body.body;
    const RigidBody3D& component = *body.component;
    if (component.kinematic_) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps marks a body of zero mass static, so that bit has to be cleared after the
        // call, not before.
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // A solid ball's inertia is 2/5 of mass times radius squared, 0.1 times the mass at radius
        // 0.5: a mass of 2 gives 0.2 on each axis.
        const float mass = component.mass_;
        // Half a metre ball until a collider gives the body a shape of its own.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!HasPlaceholder(body)) {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        b.setMassProps(mass, inertia);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // The world-space inertia is derived from the local one just set and would otherwise stay
    // stale.
    b.updateInertiaTensor();
}

void WorldSync3D::SyncAll(WorldState3D& world) {
    if (world.stepping) {
        return;
    }
    SyncOrder::Run<WorldSync3D>(world);
    // Checked last, so one pass over the bodies answers every wake request raised during the sync.
    if (world.wakeBodies) {
        WakeBodies(world);
    }
}

// However many colliders marked the shape dirty since the last call, the inertia is worked out
// once.
void WorldSync3D::SettleBody(WorldState3D& world, BodyState3D& body) {
    if (body.shapeDirty) {
        ApplyShape(world, body);
    }
}

void WorldSync3D::Refilter(WorldState3D& world) {
    if (!world.LayersChanged()) {
        return;
    }
    // Refreshing a proxy destroys and recreates it, which drops its pairs, so each pair is
    // filtered again under the new layer rules.
    btCollisionObjectArray& objects = world.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        world.world.refreshBroadphaseProxy(objects[i]);
    }
    world.wakeBodies = true;
}

void WorldSync3D::CheckLayer(WorldState3D& world, btCollisionObject& object, int layer) {
    if (object.getUserIndex2() == layer) {
        return;
    }
    // User index 2 holds the layer the object was last filtered by. An object without a broadphase
    // handle has no pairs yet, so recording the number is enough.
    object.setUserIndex2(layer);
    if (object.getBroadphaseHandle() != nullptr) {
        world.world.refreshBroadphaseProxy(&object);
        world.wakeBodies = true;
    }
}

void WorldSync3D::WakeBodies(WorldState3D& world) {
    world.wakeBodies = false;
    for (BodyState3D* body : world.bodies) {
        if (body->inWorld && !body->body->isStaticOrKinematicObject()) {
            body->body->activate(true);
        }
    }
}

void WorldSync3D::EnsureBody(BodyState3D& body) {
    if (body.body != nullptr) {
        return;
    }
    // No tree of children: a body has few colliders, and a tree would allocate on every query.
    body.compound = std::make_unique<btCompoundShape>(false, 0);
    // Keeps the compound from being empty until Rebuild swaps in a real shape. The compound stores
    // a bare pointer, so the body state has to own the placeholder.
    body.placeholder = std::make_unique<btEmptyShape>();
    body.compound->addChildShape(btTransform::getIdentity(), body.placeholder.get());
    // There is no motion state, so poses are written to and read from the world transform
    // directly. Inertia is left at zero here; the dirty flags below make ApplyMass fill it in.
    btRigidBody::btRigidBodyConstructionInfo info(body.component->mass_, nullptr,
                                                  body.compound.get());
    body.body = std::make_unique<btRigidBody>(info);
    // The index tells what the user pointer points to. Colliders' own objects use the same two
    // slots with another type, so the kind must be read before the pointer is cast.
    body.body->setUserIndex(static_cast<int>(ObjectKind3D::Body));
    body.body->setUserPointer(&body);
    // With this flag Bullet does not give the body the world's gravity when it is added.
    body.body->setFlags(body.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.body->setLinearVelocity(ToBt(body.component->velocity_));
    // The component keeps degrees per second and Bullet takes radians: 180 becomes about 3.14.
    body.body->setAngularVelocity(ToBt(body.component->angularVelocity_ * DegToRad));
    body.synced.Forget();
    body.settingsDirty = true;
    body.shapeDirty = true;
}

void WorldSync3D::SyncBody(WorldState3D& world, BodyState3D& body) {
    if (world.stepping) {
        return;
    }
    const RigidBody3D& component = *body.component;
    if (!component.IsAlive() || !component.IsActiveAndEnabled()) {
        // The Bullet body is kept when it leaves the world, so switching it on again only has to
        // add it back.
        if (body.inWorld) {
            world.world.removeRigidBody(body.body.get());
            body.inWorld = false;
        }
        return;
    }
    EnsureBody(body);
    // Settings go first because they may take the body out of the world; the join below then puts
    // it back in the same call, already at its new pose.
    if (body.settingsDirty) {
        ApplySettings(world, body);
    }
    PushPose(world, body);
    if (!body.inWorld) {
        // Set before the body joins, since joining creates pairs and the filter needs the layer by
        // then.
        body.body->setUserIndex2(component.Object().Layer());
        world.world.addRigidBody(body.body.get(), Group, AllGroups);
        body.inWorld = true;
        body.shapeDirty = true;
    }
    CheckLayer(world, *body.body, component.Object().Layer());
}

void WorldSync3D::ApplySettings(WorldState3D& world, BodyState3D& body) {
    btRigidBody& b = *body.body;
    const RigidBody3D& component = *body.component;
    const bool kinematic = component.kinematic_;
    if (b.isKinematicObject() != kinematic) {
        // Bullet sorts a body into its groups when it joins: switch it outside the world.
        if (body.inWorld) {
            world.world.removeRigidBody(&b);
            body.inWorld = false;
        }
        ApplyMass(body);
        if (kinematic) {
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            // A sleeping kinematic body would stop affecting what it touches, so it is kept awake
            // for good.
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Plain setActivationState refuses to leave DISABLE_DEACTIVATION, hence the forced
            // call. The timer restarts so that the body does not doze off at once.
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0.0f);
        }
    } else {
        ApplyMass(body);
    }
    const auto free = [](bool frozen) { return frozen ? 0.0f : 1.0f; };
    // The factor scales turning about each axis: freezing y alone gives (1, 0, 1).
    b.setAngularFactor(btVector3(free(component.freeze_[0]), free(component.freeze_[1]),
                                 free(component.freeze_[2])));
    body.settingsDirty = false;
}

void WorldSync3D::ApplyShape(WorldState3D& world, BodyState3D& body) {
    // Cleared even without a body, because EnsureBody raises it again when it makes one.
    body.shapeDirty = false;
    if (body.body == nullptr) {
        return;
    }
    ApplyMass(body);
    if (body.inWorld) {
        world.world.updateSingleAabb(body.body.get());
        // Cached pairs hold algorithms and contacts made for the old shape. Cleaning them makes
        // Bullet work them out afresh.
        world.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
            body.body->getBroadphaseHandle(), &world.dispatcher);
        body.body->activate(true);
    }
}

void WorldSync3D::PushPose(WorldState3D& world, BodyState3D& body) {
    if (!body.synced.Follow(body.component->GetTransform())) {
        return;
    }
    btTransform at;
    if (!GoodPose(*body.component, body.synced.position, body.synced.rotation, body.poseLogged,
                  at)) {
        return;
    }
    btRigidBody& b = *body.body;
    // Both transforms are set together, so the jump is not taken for motion between the old pose
    // and the new.
    b.setWorldTransform(at);
    b.setInterpolationWorldTransform(at);
    if (!b.isStaticOrKinematicObject()) {
        b.activate(true);
    }
    if (body.inWorld) {
        world.world.updateSingleAabb(&b);
    }
    // Remembered as already pulled, so PullPoses does not write the same pose back.
    body.pulled = at;
}

void WorldSync3D::PullPoses(WorldState3D& world) {
    for (BodyState3D* body : world.bodies) {
        if (!body->inWorld || body->body->isStaticOrKinematicObject() ||
            !body->component->IsAlive()) {
            continue;
        }
        const btTransform& at = body->body->getWorldTransform();
        // A body that did not move, such as a sleeping one, is skipped, which spares its transform
        // a needless round trip through rounding.
        if (PoseCheck::SameBits(at, body->pulled)) {
            continue;
        }
        Transform& transform = body->component->GetTransform();
        transform.SetPosition(FromBt(at.getOrigin()));
        transform.SetRotation(glm::normalize(FromBt(at.getRotation())));
        body->pulled = at;
        // Without this the next PushPose would take the step's own result for a move made in the
        // scene, and wake the body.
        body->synced.Take(transform);
    }
    // Triggers and meshes under a body are separate objects that Bullet does not carry along. They
    // follow here, after the body transforms they depend on are written.
    for (ColliderState3D* collider : world.colliders) {
        if (collider->object != nullptr && collider->owner != nullptr) {
            PushOwnPose(world, *collider);
        }
    }
}

BodyState3D* WorldSync3D::OwnerOf(const Collider3D& collider, bool& waiting) {
    RigidBody3D* body = ColliderOwner::Find<RigidBody3D>(collider, waiting);
    if (body == nullptr) {
        return nullptr;
    }
    // Makes sure the compound exists before a child is attached, even if the body itself has not
    // synced yet.
    EnsureBody(*body->state_);
    return body->state_.get();
}

Mat4 WorldSync3D::PlacementOf(const ColliderState3D& collider, const BodyState3D* owner) {
    const SceneObject& bodyObject = owner->component->Object();
    const Mat4 relative = ColliderOwner::Frame(collider.component->Object(), bodyObject);
    // Bullet's body pose carries no scale, so the body's scale goes into the placement: a child 1
    // along x under a body scaled by 2 sits at 2.
    return glm::scale(Mat4(1.0f), bodyObject.GetTransform().LossyScale()) * relative;
}

void WorldSync3D::SyncCollider(WorldState3D& world, ColliderState3D& collider) {
    if (world.stepping) {
        return;
    }
    const Collider3D& component = *collider.component;
    if (!component.IsAlive() || !component.IsActiveAndEnabled()) {
        if (collider.shape != nullptr || collider.object != nullptr) {
            ReleaseCollider(world, collider);
        }
        return;
    }
    bool waiting = false;
    BodyState3D* owner = OwnerOf(component, waiting);
    if (waiting) {
        // Releasing leaves the collider dirty, so a later sync that finds it no longer waiting
        // builds it.
        ReleaseCollider(world, collider);
        return;
    }
    // Contact response is switched off per object, so a trigger inside the compound would silence
    // the whole body. Bullet's triangle tree shapes are meant for things that do not move
    // dynamically.
    const bool child = owner != nullptr && !component.IsTrigger() && !component.IsMesh();
    const Mat4 placement = child ? PlacementOf(collider, owner) : Mat4(1.0f);
    const Vec3 scale = PoseCheck::Scale(component, component.GetTransform().LossyScale(),
                                        collider.scaleClampLogged);
    // Bits are compared, so even the smallest change of scale or placement rebuilds the shape.
    // Colliders with their own object use the identity placement, and plain movement only reaches
    // PushOwnPose.
    if (collider.dirty || collider.owner != owner || collider.child != child ||
        !PoseCheck::SameBits(placement, collider.placement) ||
        !PoseCheck::SameBits(scale, collider.scale) || collider.trigger != component.IsTrigger()) {
        Rebuild(world, collider, owner, child, placement, scale);
    }
    if (collider.object != nullptr) {
        CheckLayer(world, *collider.object, component.Object().Layer());
        PushOwnPose(world, collider);
    }
}

void WorldSync3D::Rebuild(WorldState3D& world, ColliderState3D& collider, BodyState3D* owner,
                          bool child, const Mat4& placement, const Vec3& scale) {
    // Must come before the fields below change: it reads the old owner and child flag to detach
    // the old shape.
    ReleaseCollider(world, collider);
    const Collider3D& component = *collider.component;
    ShapeBuilder3D builder(collider);
    component.BuildShape(builder, scale);
    collider.owner = owner;
    collider.child = child;
    collider.placement = placement;
    collider.scale = scale;
    collider.trigger = component.IsTrigger();
    // Cleared even if no shape was built, so an unusable collider is not tried again at each sync,
    // only after something about it changes.
    collider.dirty = false;
    if (collider.shape == nullptr) {
        return;
    }
    collider.shape->setUserPointer(&collider);
    if (child) {
        if (HasPlaceholder(*owner)) {
            owner->compound->removeChildShapeByIndex(0);
        }
        // The scale is already built into the shape, so only the turn and shift of the placement
        // are used.
        owner->compound->addChildShape(Shifted(RigidPart(placement), collider.centre),
                                       collider.shape.get());
        owner->shapeDirty = true;
        return;
    }
    collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.shape.get());
    object.setUserIndex(static_cast<int>(ObjectKind3D::Collider));
    object.setUserPointer(&collider);
    object.setUserIndex2(component.Object().Layer());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Makes the PushOwnPose that follows in SyncCollider place the object and add it to the world.
    collider.synced.Forget();
}

void WorldSync3D::PushOwnPose(WorldState3D& world, ColliderState3D& collider) {
    if (!collider.synced.Follow(collider.component->GetTransform())) {
        return;
    }
    btTransform at;
    if (!GoodPose(*collider.component, collider.synced.position, collider.synced.rotation,
                  collider.poseLogged, at)) {
        return;
    }
    btCollisionObject& object = *collider.object;
    object.setWorldTransform(Shifted(at, collider.centre));
    // An object joins only here, after its first good pose. A broken pose leaves it where it was,
    // or still outside.
    if (!collider.inWorld) {
        world.world.addCollisionObject(&object, Group, AllGroups);
        collider.inWorld = true;
    } else {
        world.world.updateSingleAabb(&object);
    }
    // Something that stands on its own moved or appeared: resting bodies must look again.
    if (collider.owner == nullptr) {
        world.wakeBodies = true;
    }
}

void WorldSync3D::ReleaseCollider(WorldState3D& world, ColliderState3D& collider) {
    BodyState3D* owner = collider.owner;
    if (collider.child && owner != nullptr && collider.shape != nullptr) {
        // The compound holds a bare pointer, so the shape must leave it before being destroyed
        // below.
        owner->compound->removeChildShape(collider.shape.get());
        if (owner->compound->getNumChildShapes() == 0) {
            owner->compound->addChildShape(btTransform::getIdentity(), owner->placeholder.get());
        }
        owner->shapeDirty = true;
    }
    if (collider.object != nullptr) {
        if (collider.inWorld) {
            // The world also keeps a bare pointer, so the object is removed before it is freed.
            world.world.removeCollisionObject(collider.object.get());
            world.wakeBodies = true;
        }
        collider.object.reset();
    }
    collider.inWorld = false;
    collider.shape.reset();
    world.tracker.Forget(collider);
    collider.owner = nullptr;
    collider.child = false;
    collider.dirty = true;
}

void WorldSync3D::RemoveBody(WorldState3D& world, BodyState3D& body) {
    // Colliders go first, since releasing them reaches into this body's compound. They stay dirty
    // and look for an owner again when they next sync.
    for (ColliderState3D* collider : world.colliders) {
        if (collider->owner == &body) {
            ReleaseCollider(world, *collider);
        }
    }
    if (body.inWorld) {
        world.world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
}

}  // namespace tf
