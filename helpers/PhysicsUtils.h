#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "helpers/ArrayQuery.h"
#include "helpers/NonAllocResults.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/CapsuleDirection2D.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/RaycastHit2D.h"
#include "platform/physics3d/QueryTriggers3D.h"
#include "platform/physics3d/RaycastHit3D.h"

namespace tf {

class Collider2D;
class Engine;
class Collider3D;
class PhysicsWorld2D;
class PhysicsWorld3D;

// 3D and 2D casts and overlaps into shared result arrays that grow by half whenever a query
// fills one, so no query allocates a result array of its own and no caller sees a truncated
// result. Once the arrays and the worlds' scratch space have grown to the busiest query, a query
// allocates nothing at all. Every query names the engine whose GameHelpers host must run; without
// a world given, it runs in that engine's world. Results come in the order the world stored them
// (nearest first for casts). Main thread only; not reentrant.
class PhysicsUtils {
public:
    PhysicsUtils() = delete;

    static constexpr int buffersInitialSize = 64;
    static constexpr float buffersGrowthFactor = 1.5f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    using Hits = NonAllocResults<RaycastHit3D>;
    using Colliders = NonAllocResults<Ref<Collider3D>>;
    using Hits2D = NonAllocResults<RaycastHit2D>;
    using Colliders2D = NonAllocResults<Ref<Collider2D>>;
    using Filter = std::optional<ContactFilter2D>;
    using Triggers = QueryTriggers3D;

    // Ascending hit distance, NaN first.
    static int OrderByHitDistance(const RaycastHit3D& a, const RaycastHit3D& b);
    static int OrderByHitDistance2D(const RaycastHit2D& a, const RaycastHit2D& b);

    // 3D casts: every layer but 2 unless a mask is given; distances in world units.
    static Hits RaycastNonAlloc(Engine& engine, Vec3 origin, Vec3 direction,
                                float maxDistance = Infinity, std::int32_t layerMask = -5,
                                Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                PhysicsWorld3D* physicsScene = nullptr);
    static Hits RaycastNonAlloc(Engine& engine, const Ray& ray, float maxDistance = Infinity,
                                std::int32_t layerMask = -5,
                                Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                PhysicsWorld3D* physicsScene = nullptr);
    static Hits SphereCastNonAlloc(Engine& engine, Vec3 origin, float radius, Vec3 direction,
                                   float maxDistance = Infinity, std::int32_t layerMask = -5,
                                   Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                   PhysicsWorld3D* physicsScene = nullptr);
    static Hits SphereCastNonAlloc(Engine& engine, const Ray& ray, float radius,
                                   float maxDistance = Infinity, std::int32_t layerMask = -5,
                                   Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                   PhysicsWorld3D* physicsScene = nullptr);
    static Hits BoxCastNonAlloc(Engine& engine, Vec3 center, Vec3 halfExtents, Vec3 direction,
                                Quat orientation, float maxDistance = Infinity,
                                std::int32_t layerMask = -5,
                                Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                PhysicsWorld3D* physicsScene = nullptr);
    // `point1` and `point2` are the centres of the two end spheres.
    static Hits CapsuleCastNonAlloc(Engine& engine, Vec3 point1, Vec3 point2, float radius,
                                    Vec3 direction, float maxDistance = Infinity,
                                    std::int32_t layerMask = -5,
                                    Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                    PhysicsWorld3D* physicsScene = nullptr);

    // 3D overlaps: every layer unless a mask is given.
    static Colliders OverlapSphereNonAlloc(Engine& engine, Vec3 position, float radius,
                                           std::int32_t layerMask = -1,
                                           Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                           PhysicsWorld3D* physicsScene = nullptr);
    static Colliders OverlapBoxNonAlloc(Engine& engine, Vec3 center, Vec3 halfExtents,
                                        Quat orientation, std::int32_t layerMask = -1,
                                        Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                        PhysicsWorld3D* physicsScene = nullptr);
    static Colliders OverlapCapsuleNonAlloc(Engine& engine, Vec3 point1, Vec3 point2, float radius,
                                            std::int32_t layerMask = -1,
                                            Triggers queryTriggerInteraction = Triggers::UseGlobal,
                                            PhysicsWorld3D* physicsScene = nullptr);

    static Hits2D RaycastNonAlloc(Engine& engine, Vec2 origin, Vec2 direction,
                                  float distance = Infinity, Filter contactFilter = {},
                                  PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D LinecastNonAlloc(Engine& engine, Vec2 start, Vec2 end, Filter contactFilter = {},
                                   PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D CircleCastNonAlloc(Engine& engine, Vec2 origin, float radius, Vec2 direction,
                                     float distance = Infinity, Filter contactFilter = {},
                                     PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D BoxCastNonAlloc(Engine& engine, Vec2 origin, Vec2 size, float angle,
                                  Vec2 direction, float distance = Infinity,
                                  Filter contactFilter = {},
                                  PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D CapsuleCastNonAlloc(Engine& engine, Vec2 origin, Vec2 size,
                                      CapsuleDirection2D capsuleDirection, float angle,
                                      Vec2 direction, float distance = Infinity,
                                      Filter contactFilter = {},
                                      PhysicsWorld2D* physicsScene = nullptr);
    // The 2D colliders a 3D ray (origin, direction) pierces.
    static Hits2D GetRayIntersectionNonAlloc(Engine& engine, Vec3 origin, Vec3 direction,
                                             float distance = Infinity, std::int32_t layerMask = -5,
                                             PhysicsWorld2D* physicsScene = nullptr);
    static Hits2D GetRayIntersectionNonAlloc(Engine& engine, const Ray& ray,
                                             float distance = Infinity, std::int32_t layerMask = -5,
                                             PhysicsWorld2D* physicsScene = nullptr);

    static Colliders2D OverlapPointNonAlloc(Engine& engine, Vec2 point, Filter contactFilter = {},
                                            PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapCircleNonAlloc(Engine& engine, Vec2 point, float radius,
                                             Filter contactFilter = {},
                                             PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapAreaNonAlloc(Engine& engine, Vec2 pointA, Vec2 pointB,
                                           Filter contactFilter = {},
                                           PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapBoxNonAlloc(Engine& engine, Vec2 point, Vec2 size, float angle,
                                          Filter contactFilter = {},
                                          PhysicsWorld2D* physicsScene = nullptr);
    static Colliders2D OverlapCapsuleNonAlloc(Engine& engine, Vec2 point, Vec2 size,
                                              CapsuleDirection2D direction, float angle,
                                              Filter contactFilter = {},
                                              PhysicsWorld2D* physicsScene = nullptr);

    // Runs any array query through the shared array of its kind, growing it as needed. The query
    // writes into the span and returns how many entries it stored; it is borrowed, not copied.
    static Hits ApplyNonAllocFunction(Engine& engine, ArrayQuery<RaycastHit3D> query);
    static Colliders ApplyNonAllocFunction(Engine& engine, ArrayQuery<Ref<Collider3D>> query);
    static Hits2D ApplyNonAllocFunction(Engine& engine, ArrayQuery<RaycastHit2D> query);
    static Colliders2D ApplyNonAllocFunction(Engine& engine, ArrayQuery<Ref<Collider2D>> query);

    // The layers that collide with `layer` in 3D and in 2D: a snapshot of the engine's two layer
    // matrices, both read in one pass when a member of this class is first used for that engine
    // while its GameHelpers host runs (each new host reads them again). Reading them creates no
    // physics world. A layer outside 0..31 is an out-of-range error.
    static std::int32_t MaskForLayer(Engine& engine, int layer);
    static std::int32_t MaskForLayer2D(Engine& engine, int layer);

    // Length of the shared array after a query filled one of `length` entries.
    static int GrownLength(int length);

private:
    // Once per host of the helpers, before a member does its work: takes the mask snapshot.
    static void FirstUse(Engine& engine);
    template <class T>
    static NonAllocResults<T> Apply(std::shared_ptr<std::vector<T>>& buffer, ArrayQuery<T> query);
    static PhysicsWorld3D& ValidOrDefault(Engine& engine, PhysicsWorld3D* physicsScene);
    static PhysicsWorld2D& ValidOrDefault(Engine& engine, PhysicsWorld2D* physicsScene);
    static std::int32_t MaskFrom(Engine& engine, int layer, bool threeD);
    static ContactFilter2D ValidOrDefault(Engine& engine, const Filter& contactFilter);
    static ContactFilter2D DefaultContactFilter2D(Engine& engine);
};

}  // namespace tf
