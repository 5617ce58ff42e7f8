#pragma once

namespace tf {

class Collider2D;
struct BodyState2D;
struct ColliderPlacement2D;
struct ColliderState2D;
struct WorldState2D;

// Keeps Box2D in step with the scene: bodies and colliders that appeared, moved, changed,
// switched off or went. Does nothing while Box2D is inside a step.
class WorldSync2D {
public:
    static void SyncAll(WorldState2D& world);
    static void EnsureBody(WorldState2D& world, BodyState2D& body);
    // Creates the body if need be and applies its settings, simulated flag and moved pose.
    static void SyncBody(WorldState2D& world, BodyState2D& body);
    static void ApplySettings(WorldState2D& world, BodyState2D& body);
    static void ApplyMass(BodyState2D& body);
    // Moves the Box2D body to its transform when game code moved the transform. A kinematic
    // body is left for CarryKinematic unless `teleport` is set.
    static void PushPose(BodyState2D& body, bool teleport = true);
    // Before a step: a kinematic body whose transform was moved (by a tween, a mover) gets the
    // velocity that carries it there over the step, so what stands on it rides along. A body
    // that was carried and is no longer moved gets its own velocity back.
    static void CarryKinematic(WorldState2D& world, float step);
    // Writes the poses of bodies that moved in the step to their transforms.
    static void PullPoses(WorldState2D& world);
    static void SyncCollider(WorldState2D& world, ColliderState2D& collider);
    // Takes the collider's shapes out of the world; it is rebuilt when it syncs again.
    static void ReleaseCollider(WorldState2D& world, ColliderState2D& collider);
    static void DestroyBody(WorldState2D& world, BodyState2D& body);

private:
    friend class SyncOrder;

    static void CarryBody(BodyState2D& body, float step);
    static void FlushStrays(WorldState2D& world);
    static void Refilter(WorldState2D& world);
    static void SettleBody(WorldState2D& world, BodyState2D& body);
    static BodyState2D* OwnerOf(WorldState2D& world, const Collider2D& collider, bool& waiting);
    static ColliderPlacement2D PlacementOf(ColliderState2D& collider, const BodyState2D* owner);
    static void Rebuild(WorldState2D& world, ColliderState2D& collider, BodyState2D* owner,
                        const ColliderPlacement2D& placement);
    static void DestroyFixtures(WorldState2D& world, ColliderState2D& collider);
    static void DestroyOwnBody(WorldState2D& world, ColliderState2D& collider);
    static bool EnsureOwnBody(WorldState2D& world, ColliderState2D& collider);
    static void PushOwnPose(ColliderState2D& collider);
};

}  // namespace tf
