#pragma once

#include "platform/core/Math.h"

class btCollisionObject;

namespace tf {

class Collider3D;
struct BodyState3D;
struct ColliderState3D;
struct WorldState3D;

// Keeps Bullet in step with the scene: bodies and colliders that appeared, moved, changed,
// switched off or went. Does nothing while Bullet is inside a step.
class WorldSync3D {
public:
    static void SyncAll(WorldState3D& world);
    // Creates the body if need be, applies its settings and moved pose, adds it to the world.
    static void SyncBody(WorldState3D& world, BodyState3D& body);
    // Writes the poses of bodies that moved in the step to their transforms, and moves the
    // colliders that follow them.
    static void PullPoses(WorldState3D& world);
    static void SyncCollider(WorldState3D& world, ColliderState3D& collider);
    // Takes the collider out of the world; it is rebuilt when it syncs again.
    static void ReleaseCollider(WorldState3D& world, ColliderState3D& collider);
    static void RemoveBody(WorldState3D& world, BodyState3D& body);

private:
    friend class SyncOrder;

    static void EnsureBody(BodyState3D& body);
    static void ApplyMass(BodyState3D& body);
    static void ApplySettings(WorldState3D& world, BodyState3D& body);
    static void ApplyShape(WorldState3D& world, BodyState3D& body);
    static void PushPose(WorldState3D& world, BodyState3D& body);
    static void Refilter(WorldState3D& world);
    static void SettleBody(WorldState3D& world, BodyState3D& body);
    static void CheckLayer(WorldState3D& world, btCollisionObject& object, int layer);
    static BodyState3D* OwnerOf(const Collider3D& collider, bool& waiting);
    static Mat4 PlacementOf(const ColliderState3D& collider, const BodyState3D* owner);
    static void Rebuild(WorldState3D& world, ColliderState3D& collider, BodyState3D* owner,
                        bool child, const Mat4& placement, const Vec3& scale);
    static void PushOwnPose(WorldState3D& world, ColliderState3D& collider);
    static void WakeBodies(WorldState3D& world);
};

}  // namespace tf
