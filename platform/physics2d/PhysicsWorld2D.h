#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics2d/Bounds2D.h"
#include "platform/physics2d/CapsuleDirection2D.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/ContactPoint2D.h"
#include "platform/physics2d/PhysicsSettings2D.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace tf {

class Collider2D;
class Engine;
class RigidBody2D;
struct WorldState2D;

// The 2D physics world of an engine (engine.System<PhysicsWorld2D>()). Every physics step it
// moves bodies whose transforms game code moved, steps the world, writes the body poses back to
// their transforms and then hands out the contacts that began during the step.
//
// Queries write into the caller's array and return how many results they wrote (at most its
// size); they never allocate once their scratch space has grown to the busiest query. Cast
// results come nearest first, one per collider; distances are world units, angles degrees,
// and a distance of +infinity means "as far as the level goes".
class PhysicsWorld2D final : public EngineSystem {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    void PhysicsStep(float step) override;

    PhysicsSettings2D& Settings();
    // The 2D layer collision matrix, the engine's PhysicsLayers::Layers2D(); a change reaches
    // existing contacts at the next step or query.
    LayerMatrix& Layers();

    int RayCast(const Vec2& origin, const Vec2& direction, float distance,
                std::span<RaycastHit2D> results, const ContactFilter2D& filter = {});
    int LineCast(const Vec2& from, const Vec2& to, std::span<RaycastHit2D> results,
                 const ContactFilter2D& filter = {});
    int CircleCast(const Vec2& origin, float radius, const Vec2& direction, float distance,
                   std::span<RaycastHit2D> results, const ContactFilter2D& filter = {});
    // `size` is the full width and height; `angle` turns the box anticlockwise.
    int BoxCast(const Vec2& origin, const Vec2& size, float angle, const Vec2& direction,
                float distance, std::span<RaycastHit2D> results,
                const ContactFilter2D& filter = {});
    int CapsuleCast(const Vec2& origin, const Vec2& size, CapsuleDirection2D capsuleDirection,
                    float angle, const Vec2& direction, float distance,
                    std::span<RaycastHit2D> results, const ContactFilter2D& filter = {});
    // Colliders a 3D ray pierces, each where the ray crosses the plane z = its object's z, nearest
    // first; distances along the 3D ray. Triggers as the settings say. Hits carry no normal.
    int RayIntersection(const Vec3& origin, const Vec3& direction, float distance,
                        std::uint32_t layerMask, std::span<RaycastHit2D> results);

    int OverlapPoint(const Vec2& point, std::span<Ref<Collider2D>> results,
                     const ContactFilter2D& filter = {});
    int OverlapCircle(const Vec2& point, float radius, std::span<Ref<Collider2D>> results,
                      const ContactFilter2D& filter = {});
    // The axis-aligned box between two opposite corners.
    int OverlapArea(const Vec2& pointA, const Vec2& pointB, std::span<Ref<Collider2D>> results,
                    const ContactFilter2D& filter = {});
    int OverlapBox(const Vec2& point, const Vec2& size, float angle,
                   std::span<Ref<Collider2D>> results, const ContactFilter2D& filter = {});
    int OverlapCapsule(const Vec2& point, const Vec2& size, CapsuleDirection2D capsuleDirection,
                       float angle, std::span<Ref<Collider2D>> results,
                       const ContactFilter2D& filter = {});

private:
    friend class RigidBody2D;
    friend class Collider2D;
    friend class QueryBatch2D;

    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    // Applies the body's settings now, when the world is not stepping.
    void BodyChanged(RigidBody2D& body);
    // Moves the body to its transform now, when the world is not stepping.
    void BodyMoved(RigidBody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ReleaseCollider(Collider2D& collider);
    // A collider's shape data changed: the next query syncs.
    void ShapeChanged() { syncedKey_ = 0; }
    Bounds2D BoundsOf(const Collider2D& collider);
    int ContactsOf(const Collider2D& collider, std::span<ContactPoint2D> contacts);
    void Sync();

    std::unique_ptr<WorldState2D> state_;
    // Open query batches, whether their shared sync has happened, the key of the outermost
    // one, and the key of the batch whose sync still holds (0: none).
    int queryBatches_ = 0;
    bool batchSynced_ = false;
    long batchKey_ = 0;
    long syncedKey_ = 0;
};

}  // namespace tf
