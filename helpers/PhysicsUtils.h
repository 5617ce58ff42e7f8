#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "helpers/NonAllocResults.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/CapsuleDirection2D.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace tf {

class Collider2D;
class PhysicsWorld2D;

// 2D casts and overlaps into shared result arrays that grow by half whenever a query fills one,
// so no query allocates a result array of its own and no caller sees a truncated result.
// Without a world given, a query runs in the world of the engine that hosts GameHelpers.
// Main thread only; not reentrant.
class PhysicsUtils {
public:
    PhysicsUtils() = delete;

    static constexpr int buffersInitialSize = 64;
    static constexpr float buffersGrowthFactor = 1.5f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    using Hits2D = NonAllocResults<RaycastHit2D>;
    using Colliders2D = NonAllocResults<Ref<Collider2D>>;
    using Filter = std::optional<ContactFilter2D>;

    // Ascending hit distance, NaN first.
    static int OrderByHitDistance2D(const RaycastHit2D& a, const RaycastHit2D& b);

    static Hits2D RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance = Infinity,
                                  Filter contactFilter = {},
                                  PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D LinecastNonAlloc(Vec2 start, Vec2 end, Filter contactFilter = {},
                                   PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D CircleCastNonAlloc(Vec2 origin, float radius, Vec2 direction,
                                     float distance = Infinity, Filter contactFilter = {},
                                     PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                  float distance = Infinity, Filter contactFilter = {},
                                  PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D CapsuleCastNonAlloc(Vec2 origin, Vec2 size, CapsuleDirection2D capsuleDirection,
                                      float angle, Vec2 direction, float distance = Infinity,
                                      Filter contactFilter = {},
                                      PhysicsWorld2D* physicsScene = nullptr);
    // The 2D colliders a 3D ray (origin, direction) pierces.
    static Hits2D GetRayIntersectionNonAlloc(Vec3 origin, Vec3 direction, float distance = Infinity,
                                             std::int32_t layerMask = -5,
                                             PhysicsWorld2D* physicsScene = nullptr);

    static Colliders2D OverlapPointNonAlloc(Vec2 point, Filter contactFilter = {},
                                            PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapCircleNonAlloc(Vec2 point, float radius, Filter contactFilter = {},
                                             PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapAreaNonAlloc(Vec2 pointA, Vec2 pointB, Filter contactFilter = {},
                                           PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle,
                                          Filter contactFilter = {},
                                          PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapCapsuleNonAlloc(Vec2 point, Vec2 size, CapsuleDirection2D direction,
                                              float angle, Filter contactFilter = {},
                                              PhysicsWorld2D* physicsScene = nullptr);

    // Runs any array query through the shared array of its kind, growing it as needed. The query
    // writes into the span and returns how many entries it stored.
    static Hits2D ApplyNonAllocFunction(const std::function<int(std::span<RaycastHit2D>)>& query);
    static Colliders2D ApplyNonAllocFunction(
        const std::function<int(std::span<Ref<Collider2D>>)>& query);

    // The layers that collide with `layer` in 2D: a snapshot of the default world's matrix,
    // taken when any member of this class is first used while the GameHelpers host runs. A
    // layer outside 0..31 is an out-of-range error.
    static std::int32_t MaskForLayer2D(int layer);

    // Length of the shared array after a query filled one of `length` entries.
    static int GrownLength(int length);

private:
    // Once per host of the helpers, before a member does its work: takes the mask snapshot.
    static void FirstUse();
    template <class T>
    static NonAllocResults<T> Apply(std::shared_ptr<std::vector<T>>& buffer,
                                    const std::function<int(std::span<T>)>& query);
    static PhysicsWorld2D& ValidOrDefault(PhysicsWorld2D* physicsScene);
    static ContactFilter2D ValidOrDefault(const Filter& contactFilter);
    static ContactFilter2D DefaultContactFilter2D();
};

}  // namespace tf
