#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics3d/PhysicsSettings3D.h"
#include "platform/physics3d/QueryTriggers3D.h"
#include "platform/physics3d/RaycastHit3D.h"

namespace tf {

class Collider3D;
class Engine;
class RigidBody3D;
struct WorldState3D;

// The 3D physics world of an engine (engine.System<PhysicsWorld3D>()). It steps before the 2D
// world in the physics slot, with the same fixed step: it moves bodies whose transforms game
// code moved, steps, writes the body poses back to their transforms and then hands out the
// contacts that began during the step.
//
// Queries write into the caller's array and return how many results they wrote (at most its
// size); they do not allocate once their scratch space has grown to the busiest query. Results
// come nearest first, one per collider (a triangle mesh is one collider). `layerMask` has bit j
// for layer j; a distance of +infinity reaches PhysicsLimits3D::MaxQueryDistance. A cast shape
// that starts inside a collider reports it at distance 0, at the cast's origin, facing back
// along the cast.
class PhysicsWorld3D final : public EngineSystem {
public:
    explicit PhysicsWorld3D(Engine& engine);
    ~PhysicsWorld3D() override;
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    // Before the 2D world, which runs at order 0.
    int Order() const override { return -10; }
    void PhysicsStep(float step) override;

    PhysicsSettings3D& Settings();
    // The 3D layer collision matrix, the engine's PhysicsLayers::Layers3D(); a change reaches
    // existing contacts at the next step or query.
    LayerMatrix& Layers();

    // Every collider the ray crosses within `maxDistance`.
    int RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                std::uint32_t layerMask, QueryTriggers3D triggers, std::span<RaycastHit3D> results);
    int SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                   std::uint32_t layerMask, QueryTriggers3D triggers,
                   std::span<RaycastHit3D> results);
    int BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                const Quat& orientation, float maxDistance, std::uint32_t layerMask,
                QueryTriggers3D triggers, std::span<RaycastHit3D> results);
    // `point1` and `point2` are the centres of the two end spheres.
    int CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                    float maxDistance, std::uint32_t layerMask, QueryTriggers3D triggers,
                    std::span<RaycastHit3D> results);

    int OverlapSphere(const Vec3& position, float radius, std::uint32_t layerMask,
                      QueryTriggers3D triggers, std::span<Ref<Collider3D>> results);
    int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                   std::uint32_t layerMask, QueryTriggers3D triggers,
                   std::span<Ref<Collider3D>> results);
    int OverlapCapsule(const Vec3& point1, const Vec3& point2, float radius,
                       std::uint32_t layerMask, QueryTriggers3D triggers,
                       std::span<Ref<Collider3D>> results);

private:
    friend class RigidBody3D;
    friend class Collider3D;

    void AddBody(RigidBody3D& body);
    void RemoveBody(RigidBody3D& body);
    // Applies the body's settings now, when the world is not stepping.
    void BodyChanged(RigidBody3D& body);
    void AddCollider(Collider3D& collider);
    void RemoveCollider(Collider3D& collider);
    void ReleaseCollider(Collider3D& collider);
    void Sync();

    std::unique_ptr<WorldState3D> state_;
};

}  // namespace tf
