/*
 * Runs 3D and 2D physics queries into shared arrays that grow on demand, and answers which layers
 * a layer collides with. Each query wraps one call to a physics world in a lambda and hands it to
 * ApplyNonAllocFunction, which picks the shared array by result type and lets Apply repeat the
 * call until the results fit. The returned view points into that array, so the next query with the
 * same result type overwrites it, even one made for another engine. Every query also makes sure
 * that the layer masks are read for the running GameHelpers host.
 */
#include "helpers/PhysicsUtils.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "helpers/LayerMaskSnapshot.h"
#include "helpers/SingletonHelper.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace tf {
namespace {

// The shared arrays live as long as the program; they grow and never shrink.
struct SharedBuffers {
    // One array per result type: a 3D overlap leaves earlier 3D hits intact, while a sphere cast
    // overwrites the hits of a ray cast.
    std::shared_ptr<std::vector<RaycastHit3D>> hits =
        std::make_shared<std::vector<RaycastHit3D>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<Ref<Collider3D>>> colliders =
        std::make_shared<std::vector<Ref<Collider3D>>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<RaycastHit2D>> hits2D =
        std::make_shared<std::vector<RaycastHit2D>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<Ref<Collider2D>>> colliders2D =
        std::make_shared<std::vector<Ref<Collider2D>>>(PhysicsUtils::buffersInitialSize);
};

// The arrays are made on the first call, so a program that runs no query allocates none. There is
// one set for the whole program, not one per engine.
SharedBuffers& Buffers() {
    static SharedBuffers buffers;
    return buffers;
}

}  // namespace

// Reads the layer masks for the current host, if there is one; for a host already served, TakeFor
// returns at once. Since queries call this too, the first query of a run may fix the masks, and
// changes made to the layer matrices afterwards stay unseen until a new host exists.
void PhysicsUtils::FirstUse(Engine& engine) {
    if (SingletonHelper* host = SingletonHelper::Instance(engine)) {
        engine.System<LayerMaskSnapshot>().TakeFor(host->Life());
    }
}

namespace {

// The total order of floats on distances, NaN before every number.
int CompareDistances(float a, float b) {
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    // Every comparison with NaN is false, so without this branch NaN would count as equal to all
    // numbers and break the consistent order std::sort requires. NaN against 3 gives -1, 3 against
    // NaN gives 1, and two NaNs give 0.
    if (aNan || bNan) {
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    }
    // Compares instead of subtracting, because a difference turned into an int would make 0.2 and
    // 0.7 equal.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// Puts the nearest hit first when given to NonAllocResults::Sort; the int answer selects its
// three-way form. Distances 2 and 5 give -1, so the hit at 2 comes first.
int PhysicsUtils::OrderByHitDistance(const RaycastHit3D& a, const RaycastHit3D& b) {
    return CompareDistances(a.distance, b.distance);
}

// The same order for 2D hits, under its own name so that it can be passed to Sort without choosing
// between overloads.
int PhysicsUtils::OrderByHitDistance2D(const RaycastHit2D& a, const RaycastHit2D& b) {
    return CompareDistances(a.distance, b.distance);
}

// Gives the length of the next array after a full one. The result must be larger than the given
// length, or the loop in Apply would never end; keep this true when changing the growth factor or
// the initial size. With the default rounding mode a product of 4.5 gives 4 and one of 5.5 gives
// 6.
int PhysicsUtils::GrownLength(int length) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return static_cast<int>(std::lrint(static_cast<float>(length) * buffersGrowthFactor));
}

// Takes the shared pointer by reference, so a larger array replaces the shared one and later
// queries start with it. Views handed out earlier keep the old array, whose entries no longer
// change once it is replaced.
template <class T>
NonAllocResults<T> PhysicsUtils::Apply(std::shared_ptr<std::vector<T>>& buffer,
                                       ArrayQuery<T> query) {
    for (;;) {
        const int count = query(std::span<T>(*buffer));
        // The count must be strictly below the size, since a query that fills the array cannot
        // tell whether results were left out. With 8 entries, 7 results are returned at once,
        // while 8 cause another run even if there were exactly 8.
        if (count < static_cast<int>(buffer->size())) {
            return NonAllocResults<T>(buffer, count);
        }
        // Full: there may have been more. Run the whole query again on a larger array.
        buffer = std::make_shared<std::vector<T>>(
            static_cast<std::size_t>(GrownLength(static_cast<int>(buffer->size()))));
    }
}

// The query may run several times before this returns, so it must give the same results each time
// and have no side effects. Without a host FirstUse does nothing, which lets a query on an
// explicitly given world still run.
PhysicsUtils::Hits PhysicsUtils::ApplyNonAllocFunction(Engine& engine,
                                                       ArrayQuery<RaycastHit3D> query) {
    FirstUse(engine);
    return Apply(Buffers().hits, query);
}

// Overlap queries in 3D share this array, apart from the one for 3D hits.
PhysicsUtils::Colliders PhysicsUtils::ApplyNonAllocFunction(Engine& engine,
                                                            ArrayQuery<Ref<Collider3D>> query) {
    FirstUse(engine);
    return Apply(Buffers().colliders, query);
}

// All 2D casts and the ray intersections share this array, so their views replace one another.
PhysicsUtils::Hits2D PhysicsUtils::ApplyNonAllocFunction(Engine& engine,
                                                         ArrayQuery<RaycastHit2D> query) {
    FirstUse(engine);
    return Apply(Buffers().hits2D, query);
}

// Used by the 2D overlap queries; their views stay valid while 2D casts run.
PhysicsUtils::Colliders2D PhysicsUtils::ApplyNonAllocFunction(Engine& engine,
                                                              ArrayQuery<Ref<Collider2D>> query) {
    FirstUse(engine);
    return Apply(Buffers().colliders2D, query);
}

// A given world is used as it is, with no check for a host. Null means the engine's own 3D world,
// which is handed out only while a host is there.
PhysicsWorld3D& PhysicsUtils::ValidOrDefault(Engine& engine, PhysicsWorld3D* physicsScene) {
    if (physicsScene != nullptr) {
        return *physicsScene;
    }
    // Throws instead of returning an empty result, so a query made without a host is not mistaken
    // for one that hit nothing.
    if (SingletonHelper::Instance(engine) == nullptr) {
        throw std::logic_error("no 3D physics world: the GameHelpers host is not running");
    }
    return engine.System<PhysicsWorld3D>();
}

// The 2D twin of the rule above: the pointer type alone decides which overload runs, so a bare
// nullptr would not say which world is meant.
PhysicsWorld2D& PhysicsUtils::ValidOrDefault(Engine& engine, PhysicsWorld2D* physicsScene) {
    if (physicsScene != nullptr) {
        return *physicsScene;
    }
    if (SingletonHelper::Instance(engine) == nullptr) {
        throw std::logic_error("no 2D physics world: the GameHelpers host is not running");
    }
    return engine.System<PhysicsWorld2D>();
}

// Builds the filter for 2D queries that were given none. It is made anew on each call, so a change
// to the world's trigger setting takes effect with the next query.
ContactFilter2D PhysicsUtils::DefaultContactFilter2D(Engine& engine) {
    ContactFilter2D filter;
    // As an unsigned value, -5 has every bit set except bit 2, so layer 2 is left out and the
    // other layers pass.
    filter.SetLayerMask(static_cast<std::uint32_t>(-5));
    // The infinite range lets no finite depth be excluded.
    filter.SetDepth(-Infinity, Infinity);
    // The setting is read from the engine's own 2D world, also when the query itself runs in
    // another world; this read therefore needs a host and throws std::logic_error without one. The
    // cast selects the 2D overload.
    filter.useTriggers =
        ValidOrDefault(engine, static_cast<PhysicsWorld2D*>(nullptr)).Settings().queriesHitTriggers
            ? QueryTriggers2D::Hit
            : QueryTriggers2D::Ignore;
    return filter;
}

// A filter that was given replaces the default completely; nothing is merged, so its layers, depth
// and trigger choice stand as the caller set them.
ContactFilter2D PhysicsUtils::ValidOrDefault(Engine& engine, const Filter& contactFilter) {
    return contactFilter ? *contactFilter : DefaultContactFilter2D(engine);
}

// Shared by both mask getters. The snapshot is brought up to date first, then the layer is
// checked, then the host; a bad layer is thus reported as out of range even when no host runs.
std::int32_t PhysicsUtils::MaskFrom(Engine& engine, int layer, bool threeD) {
    FirstUse(engine);
    // Mask() indexes its array without a check, so this test is what keeps a layer of -1 or 32
    // from reading outside it.
    if (layer < 0 || layer >= LayerMatrix::LayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " outside 0..31");
    }
    // Without a host FirstUse took no snapshot, so the masks would be all zero or left from an
    // earlier host.
    if (SingletonHelper::Instance(engine) == nullptr) {
        throw std::logic_error("no layer masks: the GameHelpers host is not running");
    }
    return engine.System<LayerMaskSnapshot>().Mask(layer, threeD);
}

// The result has the form of the queries' layerMask and can be passed straight to them. It is
// negative when bit 31 is set: a layer that collides with all 32 layers gives -1.
std::int32_t PhysicsUtils::MaskForLayer(Engine& engine, int layer) {
    return MaskFrom(engine, layer, true);
}

// Reads the 2D matrix's mask, which may differ from the 3D one for the same layer.
std::int32_t PhysicsUtils::MaskForLayer2D(Engine& engine, int layer) {
    return MaskFrom(engine, layer, false);
}

// The hits come in the order the world wrote them; nothing here sorts them, so a caller that needs
// the nearest first must sort the view.
PhysicsUtils::Hits PhysicsUtils::RaycastNonAlloc(Engine& engine, Vec3 origin, Vec3 direction,
                                                 float maxDistance, std::int32_t layerMask,
                                                 Triggers queryTriggerInteraction,
                                                 PhysicsWorld3D* physicsScene) {
    // The element type of the span selects the ApplyNonAllocFunction overload and so the shared
    // array. Capturing by reference is enough, because the lambda runs only before the call
    // returns. The cast to unsigned keeps the mask's bits: -1 becomes all 32 set.
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(engine, physicsScene)
            .RayCast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask),
                     queryTriggerInteraction, results);
    });
}

// Only unpacks the ray; its direction is passed on without being normalized here.
PhysicsUtils::Hits PhysicsUtils::RaycastNonAlloc(Engine& engine, const Ray& ray, float maxDistance,
                                                 std::int32_t layerMask,
                                                 Triggers queryTriggerInteraction,
                                                 PhysicsWorld3D* physicsScene) {
    return RaycastNonAlloc(engine, ray.origin, ray.direction, maxDistance, layerMask,
                           queryTriggerInteraction, physicsScene);
}

// The radius precedes the direction here but follows the ray in the overload below, so check the
// argument order when switching between them.
PhysicsUtils::Hits PhysicsUtils::SphereCastNonAlloc(Engine& engine, Vec3 origin, float radius,
                                                    Vec3 direction, float maxDistance,
                                                    std::int32_t layerMask,
                                                    Triggers queryTriggerInteraction,
                                                    PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(engine, physicsScene)
            .SphereCast(origin, radius, direction, maxDistance,
                        static_cast<std::uint32_t>(layerMask), queryTriggerInteraction, results);
    });
}

PhysicsUtils::Hits PhysicsUtils::SphereCastNonAlloc(Engine& engine, const Ray& ray, float radius,
                                                    float maxDistance, std::int32_t layerMask,
                                                    Triggers queryTriggerInteraction,
                                                    PhysicsWorld3D* physicsScene) {
    return SphereCastNonAlloc(engine, ray.origin, radius, ray.direction, maxDistance, layerMask,
                              queryTriggerInteraction, physicsScene);
}

// Expects half the box's size along each axis, as the parameter name says, whereas the 2D box cast
// takes a size.
PhysicsUtils::Hits PhysicsUtils::BoxCastNonAlloc(Engine& engine, Vec3 center, Vec3 halfExtents,
                                                 Vec3 direction, Quat orientation,
                                                 float maxDistance, std::int32_t layerMask,
                                                 Triggers queryTriggerInteraction,
                                                 PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(engine, physicsScene)
            .BoxCast(center, halfExtents, direction, orientation, maxDistance,
                     static_cast<std::uint32_t>(layerMask), queryTriggerInteraction, results);
    });
}

// Writes to the same array as the other 3D casts, so a view from an earlier ray cast changes with
// this call.
PhysicsUtils::Hits PhysicsUtils::CapsuleCastNonAlloc(Engine& engine, Vec3 point1, Vec3 point2,
                                                     float radius, Vec3 direction,
                                                     float maxDistance, std::int32_t layerMask,
                                                     Triggers queryTriggerInteraction,
                                                     PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(engine, physicsScene)
            .CapsuleCast(point1, point2, radius, direction, maxDistance,
                         static_cast<std::uint32_t>(layerMask), queryTriggerInteraction, results);
    });
}

// Returns colliders without distances, so the distance orderings do not apply to the result.
PhysicsUtils::Colliders PhysicsUtils::OverlapSphereNonAlloc(Engine& engine, Vec3 position,
                                                            float radius, std::int32_t layerMask,
                                                            Triggers queryTriggerInteraction,
                                                            PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider3D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapSphere(position, radius, static_cast<std::uint32_t>(layerMask),
                           queryTriggerInteraction, results);
    });
}

// Overwrites the view of an earlier sphere or capsule overlap; copy its entries first if both
// results are needed.
PhysicsUtils::Colliders PhysicsUtils::OverlapBoxNonAlloc(Engine& engine, Vec3 center,
                                                         Vec3 halfExtents, Quat orientation,
                                                         std::int32_t layerMask,
                                                         Triggers queryTriggerInteraction,
                                                         PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider3D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapBox(center, halfExtents, orientation, static_cast<std::uint32_t>(layerMask),
                        queryTriggerInteraction, results);
    });
}

// The world is looked up inside the lambda, so a missing host throws from here before any entry is
// written.
PhysicsUtils::Colliders PhysicsUtils::OverlapCapsuleNonAlloc(Engine& engine, Vec3 point1,
                                                             Vec3 point2, float radius,
                                                             std::int32_t layerMask,
                                                             Triggers queryTriggerInteraction,
                                                             PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider3D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapCapsule(point1, point2, radius, static_cast<std::uint32_t>(layerMask),
                            queryTriggerInteraction, results);
    });
}

// An empty filter is resolved inside the lambda, on each run. So even with a given physicsScene,
// leaving out the filter needs a running host, while giving both does not.
PhysicsUtils::Hits2D PhysicsUtils::RaycastNonAlloc(Engine& engine, Vec2 origin, Vec2 direction,
                                                   float distance, Filter contactFilter,
                                                   PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(engine, physicsScene)
            .RayCast(origin, direction, distance, results, ValidOrDefault(engine, contactFilter));
    });
}

// Takes two end points instead of a direction and a distance, so the points themselves bound the
// query.
PhysicsUtils::Hits2D PhysicsUtils::LinecastNonAlloc(Engine& engine, Vec2 start, Vec2 end,
                                                    Filter contactFilter,
                                                    PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(engine, physicsScene)
            .LineCast(start, end, results, ValidOrDefault(engine, contactFilter));
    });
}

// In the 2D calls the result span comes before the filter, while in the 3D calls it comes last.
PhysicsUtils::Hits2D PhysicsUtils::CircleCastNonAlloc(Engine& engine, Vec2 origin, float radius,
                                                      Vec2 direction, float distance,
                                                      Filter contactFilter,
                                                      PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(engine, physicsScene)
            .CircleCast(origin, radius, direction, distance, results,
                        ValidOrDefault(engine, contactFilter));
    });
}

PhysicsUtils::Hits2D PhysicsUtils::BoxCastNonAlloc(Engine& engine, Vec2 origin, Vec2 size,
                                                   float angle, Vec2 direction, float distance,
                                                   Filter contactFilter,
                                                   PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(engine, physicsScene)
            .BoxCast(origin, size, angle, direction, distance, results,
                     ValidOrDefault(engine, contactFilter));
    });
}

// The capsule is described by a size, a direction and an angle, not by two points and a radius as
// in 3D; direction is where it travels, capsuleDirection belongs to its shape.
PhysicsUtils::Hits2D PhysicsUtils::CapsuleCastNonAlloc(Engine& engine, Vec2 origin, Vec2 size,
                                                       CapsuleDirection2D capsuleDirection,
                                                       float angle, Vec2 direction, float distance,
                                                       Filter contactFilter,
                                                       PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(engine, physicsScene)
            .CapsuleCast(origin, size, capsuleDirection, angle, direction, distance, results,
                         ValidOrDefault(engine, contactFilter));
    });
}

// Takes a 3D ray but finds 2D hits. It filters by a layer mask alone, so the default contact
// filter is not consulted, and a given physicsScene is enough to run it without a host.
PhysicsUtils::Hits2D PhysicsUtils::GetRayIntersectionNonAlloc(Engine& engine, Vec3 origin,
                                                              Vec3 direction, float distance,
                                                              std::int32_t layerMask,
                                                              PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(engine, physicsScene)
            .RayIntersection(origin, direction, distance, static_cast<std::uint32_t>(layerMask),
                             results);
    });
}

PhysicsUtils::Hits2D PhysicsUtils::GetRayIntersectionNonAlloc(Engine& engine, const Ray& ray,
                                                              float distance,
                                                              std::int32_t layerMask,
                                                              PhysicsWorld2D* physicsScene) {
    return GetRayIntersectionNonAlloc(engine, ray.origin, ray.direction, distance, layerMask,
                                      physicsScene);
}

// Shares its array with the other 2D overlaps: the view must be read before the next of them runs.
PhysicsUtils::Colliders2D PhysicsUtils::OverlapPointNonAlloc(Engine& engine, Vec2 point,
                                                             Filter contactFilter,
                                                             PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapPoint(point, results, ValidOrDefault(engine, contactFilter));
    });
}

PhysicsUtils::Colliders2D PhysicsUtils::OverlapCircleNonAlloc(Engine& engine, Vec2 point,
                                                              float radius, Filter contactFilter,
                                                              PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapCircle(point, radius, results, ValidOrDefault(engine, contactFilter));
    });
}

// The two points are passed on in the order given; they are not sorted into lower and upper
// corners here.
PhysicsUtils::Colliders2D PhysicsUtils::OverlapAreaNonAlloc(Engine& engine, Vec2 pointA,
                                                            Vec2 pointB, Filter contactFilter,
                                                            PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapArea(pointA, pointB, results, ValidOrDefault(engine, contactFilter));
    });
}

PhysicsUtils::Colliders2D PhysicsUtils::OverlapBoxNonAlloc(Engine& engine, Vec2 point, Vec2 size,
                                                           float angle, Filter contactFilter,
                                                           PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapBox(point, size, angle, results, ValidOrDefault(engine, contactFilter));
    });
}

// Here direction belongs to the capsule's shape, as capsuleDirection does in the cast; an overlap
// has no direction of travel.
PhysicsUtils::Colliders2D PhysicsUtils::OverlapCapsuleNonAlloc(Engine& engine, Vec2 point,
                                                               Vec2 size,
                                                               CapsuleDirection2D direction,
                                                               float angle, Filter contactFilter,
                                                               PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction(engine, [&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(engine, physicsScene)
            .OverlapCapsule(point, size, direction, angle, results,
                            ValidOrDefault(engine, contactFilter));
    });
}

}  // namespace tf
