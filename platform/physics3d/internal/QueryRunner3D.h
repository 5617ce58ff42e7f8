#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics3d/PhysicsSettings3D.h"
#include "platform/physics3d/QueryTriggers3D.h"
#include "platform/physics3d/RaycastHit3D.h"

namespace tf {

class Collider3D;
struct ColliderState3D;

// Runs the 3D world's queries. Hits are gathered in scratch space that only grows, one per
// collider, then written to the caller's array nearest first.
class QueryRunner3D {
public:
    QueryRunner3D(btCollisionWorld& world, const PhysicsSettings3D& settings)
        : world_(world), settings_(settings) {}

    int RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                std::uint32_t layerMask, QueryTriggers3D triggers, std::span<RaycastHit3D> results);
    // Sweeps the shape from `from` along the direction; colliders it starts in come at 0.
    int ShapeCast(const btConvexShape& shape, const btTransform& from, const Vec3& direction,
                  float maxDistance, std::uint32_t layerMask, QueryTriggers3D triggers,
                  std::span<RaycastHit3D> results);
    int Overlap(const btConvexShape& shape, const btTransform& at, std::uint32_t layerMask,
                QueryTriggers3D triggers, std::span<Ref<Collider3D>> results);

    // Called back by the Bullet query callbacks.
    bool Accepts(const ColliderState3D* state) const;
    void Add(ColliderState3D& state, const RaycastHit3D& hit);

private:
    struct Found {
        ColliderState3D* state = nullptr;
        RaycastHit3D hit;
    };

    void Begin(std::uint32_t layerMask, QueryTriggers3D triggers);
    // The cast's reach: the distance asked for, cut to where nothing in the world lies beyond.
    float Reach(const Vec3& origin, float maxDistance, float extent) const;
    void OverlapInto(const btConvexShape& shape, const btTransform& at, const Vec3& direction);
    int WriteHits(std::span<RaycastHit3D> results);

    btCollisionWorld& world_;
    const PhysicsSettings3D& settings_;
    std::vector<Found> found_;
    std::uint32_t layerMask_ = 0;
    bool hitTriggers_ = false;
    unsigned mark_ = 0;
};

}  // namespace tf
