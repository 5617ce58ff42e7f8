/*
 * Runs 3D and 2D physics queries into result arrays shared by the whole program and returns views
 * of the filled part. A query method wraps one physics world call in a lambda; the
 * ApplyNonAllocFunction overload for its result type picks the shared array, and Apply repeats the
 * call on a larger array while the results fill it. ValidOrDefault supplies a world or 2D contact
 * filter the caller left out, by way of the GameHelpers host. FirstUse copies the engine's layer
 * matrices into per-layer masks. Read or copy a view before the next query with the same result
 * type.
 */
#include "helpers/PhysicsUtils.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "helpers/SingletonHelper.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace tf {
namespace {

// The shared arrays live as long as the program; they grow and never shrink.
struct SharedBuffers {
    // There is one array for each result type, not for each query: a sphere cast writes over the
    // hits of an earlier ray cast, while a 3D overlap query leaves them alone.
    std::shared_ptr<std::vector<RaycastHit3D>> hits =
        std::make_shared<std::vector<RaycastHit3D>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<Ref<Collider3D>>> colliders =
        std::make_shared<std::vector<Ref<Collider3D>>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<RaycastHit2D>> hits2D =
        std::make_shared<std::vector<RaycastHit2D>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<Ref<Collider2D>>> colliders2D =
        std::make_shared<std::vector<Ref<Collider2D>>>(PhysicsUtils::buffersInitialSize);
};

// Built on the first call, so a query made during static initialisation already finds its arrays.
// Callers get the live pointers, which Apply may swap for larger arrays.
SharedBuffers& Buffers() {
    static SharedBuffers buffers;
    return buffers;
}

// The per-layer masks of the engine's matrices, read once for each host of the helpers.
struct MaskSnapshot {
    std::weak_ptr<Lifetime> host;
    // Needed beside the weak pointer: an unset weak pointer and an empty token count as the same
    // owner, which would pass for a match before anything had been read.
    bool taken = false;
    // The index is a layer, and bit j is set when that layer collides with layer j. The masks are
    // stored signed, so a layer that collides with layer 31 has a negative mask.
    std::array<std::int32_t, LayerMatrix::LayerCount> masks{};
    std::array<std::int32_t, LayerMatrix::LayerCount> masks2D{};

    // Whether the snapshot was taken while `token`'s host lived; the weak pointer keeps its
    // control block, so a later host can never compare equal.
    bool Of(const std::shared_ptr<Lifetime>& token) const {
        // When neither side orders before the other, both share one control block. This also works
        // once the weak pointer has expired, where lock() would give nothing to compare.
        return taken && !host.owner_before(token) && !token.owner_before(host);
    }
};

MaskSnapshot& Masks() {
    static MaskSnapshot snapshot;
    return snapshot;
}

}  // namespace

// Brings the mask snapshot in line with the current host. With no live host it returns quietly and
// leaves the old masks, so a later call tries again. Once taken for a host, the matrices are not
// read again while that host lives, so later changes to them do not reach the masks.
void PhysicsUtils::FirstUse() {
    const Ref<SingletonHelper>& host = SingletonHelper::Host();
    MaskSnapshot& snapshot = Masks();
    if (!host.Present() || snapshot.Of(host.LifeToken())) {
        return;
    }
    PhysicsLayers& layers = host->GetEngine().System<PhysicsLayers>();
    const LayerMatrix& matrix3D = layers.Layers3D();
    const LayerMatrix& matrix2D = layers.Layers2D();
    // The loops below only add bits, so those from an earlier host's matrices have to be cleared
    // first.
    snapshot.masks.fill(0);
    snapshot.masks2D.fill(0);
    for (int i = 0; i < LayerMatrix::LayerCount; ++i) {
        for (int j = 0; j < LayerMatrix::LayerCount; ++j) {
            // Shifting an unsigned one makes bit 31 a bit like the others. A layer that collides
            // with layers 0 and 3 alone ends up with 1 | 8 = 9.
            const std::uint32_t bit = std::uint32_t{1} << j;
            auto& mask = snapshot.masks[static_cast<std::size_t>(i)];
            auto& mask2D = snapshot.masks2D[static_cast<std::size_t>(i)];
            mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) |
                                             (matrix3D.Collides(i, j) ? bit : 0u));
            mask2D = static_cast<std::int32_t>(static_cast<std::uint32_t>(mask2D) |
                                               (matrix2D.Collides(i, j) ? bit : 0u));
        }
    }
    // Written last: if an engine call above throws, the snapshot still does not match this host,
    // and the next call reads both matrices again.
    snapshot.host = host.LifeToken();
    snapshot.taken = true;
}

namespace {

// The total order of floats on distances, NaN before every number.
int CompareDistances(float a, float b) {
    // Comparisons with NaN are false, so without this branch NaN would tie with every number and
    // break the consistent order that std::sort requires. NaN against 3 gives -1, 3 against NaN
    // gives 1, and two NaNs give 0.
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan) {
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

// A three-way comparer in the form NonAllocResults::Sort accepts: the nearest hit comes first.
// Hits at the same distance compare as 0 and end up in no fixed order, because std::sort is not
// stable.
int PhysicsUtils::OrderByHitDistance(const RaycastHit3D& a, const RaycastHit3D& b) {
    FirstUse();
    return CompareDistances(a.distance, b.distance);
}

int PhysicsUtils::OrderByHitDistance2D(const RaycastHit2D& a, const RaycastHit2D& b) {
    FirstUse();
    return CompareDistances(a.distance, b.distance);
}

// The length to try after an array of this length came back full. A product of 4.5 becomes 4 and
// one of 5.5 becomes 6. Apply relies on the result being larger than length, or the next run would
// have no more room than the last.
int PhysicsUtils::GrownLength(int length) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return static_cast<int>(std::lrint(static_cast<float>(length) * buffersGrowthFactor));
}

// Accepts a run only if at least one slot stayed free, because a full array looks the same as a
// cut-off result. With 8 slots, 7 results are returned at once, while exactly 8 cause another run.
// The query may therefore run several times in one call and must not have side effects that add
// up.
template <class T>
NonAllocResults<T> PhysicsUtils::Apply(std::shared_ptr<std::vector<T>>& buffer,
                                       ArrayQuery<T> query) {
    // The parameter refers to the pointer in SharedBuffers, so a larger array stays in place for
    // later queries of this type. Views given out earlier keep the old array alive, but the run
    // that filled it has already written over their entries.
    for (;;) {
        const int count = query(std::span<T>(*buffer));
        if (count < static_cast<int>(buffer->size())) {
            // The view shares the array instead of copying it. Slots from count on may still hold
            // entries of earlier queries; the view's bounds keep them out of reach.
            return NonAllocResults<T>(buffer, count);
        }
        // Full: there may have been more. Run the whole query again on a larger array.
        buffer = std::make_shared<std::vector<T>>(
            static_cast<std::size_t>(GrownLength(static_cast<int>(buffer->size()))));
    }
}

// The query is borrowed: it runs before this returns and is not kept, so a temporary lambda that
// captures by reference will do.
PhysicsUtils::Hits PhysicsUtils::ApplyNonAllocFunction(ArrayQuery<RaycastHit3D> query) {
    FirstUse();
    return Apply(Buffers().hits, query);
}

// ArrayQuery converts only from a callable that accepts its span type, so the overload follows
// from the lambda's parameter. That is why the lambdas below spell out the element type.
PhysicsUtils::Colliders PhysicsUtils::ApplyNonAllocFunction(ArrayQuery<Ref<Collider3D>> query) {
    FirstUse();
    return Apply(Buffers().colliders, query);
}

PhysicsUtils::Hits2D PhysicsUtils::ApplyNonAllocFunction(ArrayQuery<RaycastHit2D> query) {
    FirstUse();
    return Apply(Buffers().hits2D, query);
}

PhysicsUtils::Colliders2D PhysicsUtils::ApplyNonAllocFunction(ArrayQuery<Ref<Collider2D>> query) {
    FirstUse();
    return Apply(Buffers().colliders2D, query);
}

// A given world is used as it is; null stands for the engine's own 3D world, reached through the
// host. Throws std::logic_error when that lookup is needed and no host lives.
PhysicsWorld3D& PhysicsUtils::ValidOrDefault(PhysicsWorld3D* physicsScene) {
    if (physicsScene != nullptr) {
        return *physicsScene;
    }
    Ref<SingletonHelper> host = SingletonHelper::Host();
    if (!host.Present()) {
        throw std::logic_error("no 3D physics world: the GameHelpers host is not running");
    }
    return host->GetEngine().System<PhysicsWorld3D>();
}

PhysicsWorld2D& PhysicsUtils::ValidOrDefault(PhysicsWorld2D* physicsScene) {
    if (physicsScene != nullptr) {
        return *physicsScene;
    }
    Ref<SingletonHelper> host = SingletonHelper::Host();
    if (!host.Present()) {
        throw std::logic_error("no 2D physics world: the GameHelpers host is not running");
    }
    return host->GetEngine().System<PhysicsWorld2D>();
}

// The filter for 2D queries that were given none. It is built afresh at each call and needs a live
// host, since the trigger setting comes from the engine's own 2D world.
ContactFilter2D PhysicsUtils::DefaultContactFilter2D() {
    ContactFilter2D filter;
    // As an unsigned 32-bit value, -5 is 0xFFFFFFFB: every bit is set except bit 2.
    filter.SetLayerMask(static_cast<std::uint32_t>(-5));
    filter.SetDepth(-Infinity, Infinity);
    // Read at each call, so a changed setting counts from the next query on. The cast picks the 2D
    // overload; a bare nullptr would fit the 3D one equally well and not compile.
    filter.useTriggers =
        ValidOrDefault(static_cast<PhysicsWorld2D*>(nullptr)).Settings().queriesHitTriggers
            ? QueryTriggers2D::Hit
            : QueryTriggers2D::Ignore;
    return filter;
}

// The default is built only when the filter is empty. A query with its own world but no filter
// therefore still throws when no host lives.
ContactFilter2D PhysicsUtils::ValidOrDefault(const Filter& contactFilter) {
    return contactFilter ? *contactFilter : DefaultContactFilter2D();
}

std::int32_t PhysicsUtils::MaskFrom(int layer, bool threeD) {
    FirstUse();
    // Checked before the host, so a bad layer gives the range error even while no host runs.
    if (layer < 0 || layer >= LayerMatrix::LayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " outside 0..31");
    }
    // FirstUse does not report a missing host. Without this check the caller would get the masks
    // of a host that is gone, or the initial zeros, as if they were current.
    const Ref<SingletonHelper>& host = SingletonHelper::Host();
    if (!host.Present()) {
        throw std::logic_error("no layer masks: the GameHelpers host is not running");
    }
    const auto index = static_cast<std::size_t>(layer);
    return threeD ? Masks().masks[index] : Masks().masks2D[index];
}

// The result can be passed as layerMask to the 3D queries below, to search just the layers this
// one collides with. Throws for a layer out of range or without a live host.
std::int32_t PhysicsUtils::MaskForLayer(int layer) {
    return MaskFrom(layer, true);
}

// Reads the 2D matrix, which is separate from the 3D one, so the two masks of a layer may differ.
std::int32_t PhysicsUtils::MaskForLayer2D(int layer) {
    return MaskFrom(layer, false);
}

PhysicsUtils::Hits PhysicsUtils::RaycastNonAlloc(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::int32_t layerMask,
                                                 Triggers queryTriggerInteraction,
                                                 PhysicsWorld3D* physicsScene) {
    // Capturing by reference is enough, as the lambda finishes within this call. The world is
    // looked up inside it, so a missing host throws before the shared array is written.
    return ApplyNonAllocFunction([&](std::span<RaycastHit3D> results) {
        // The cast keeps the bit pattern: a layerMask of -1 becomes 0xFFFFFFFF, all 32 layers.
        return ValidOrDefault(physicsScene)
            .RayCast(origin, direction, maxDistance, static_cast<std::uint32_t>(layerMask),
                     queryTriggerInteraction, results);
    });
}

PhysicsUtils::Hits PhysicsUtils::RaycastNonAlloc(const Ray& ray, float maxDistance,
                                                 std::int32_t layerMask,
                                                 Triggers queryTriggerInteraction,
                                                 PhysicsWorld3D* physicsScene) {
    return RaycastNonAlloc(ray.origin, ray.direction, maxDistance, layerMask,
                           queryTriggerInteraction, physicsScene);
}

// Radius, direction and distance go to the world as given; nothing here checks or normalises them.
PhysicsUtils::Hits PhysicsUtils::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, std::int32_t layerMask,
                                                    Triggers queryTriggerInteraction,
                                                    PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(physicsScene)
            .SphereCast(origin, radius, direction, maxDistance,
                        static_cast<std::uint32_t>(layerMask), queryTriggerInteraction, results);
    });
}

PhysicsUtils::Hits PhysicsUtils::SphereCastNonAlloc(const Ray& ray, float radius, float maxDistance,
                                                    std::int32_t layerMask,
                                                    Triggers queryTriggerInteraction,
                                                    PhysicsWorld3D* physicsScene) {
    return SphereCastNonAlloc(ray.origin, radius, ray.direction, maxDistance, layerMask,
                              queryTriggerInteraction, physicsScene);
}

PhysicsUtils::Hits PhysicsUtils::BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                                 Quat orientation, float maxDistance,
                                                 std::int32_t layerMask,
                                                 Triggers queryTriggerInteraction,
                                                 PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(physicsScene)
            .BoxCast(center, halfExtents, direction, orientation, maxDistance,
                     static_cast<std::uint32_t>(layerMask), queryTriggerInteraction, results);
    });
}

PhysicsUtils::Hits PhysicsUtils::CapsuleCastNonAlloc(Vec3 point1, Vec3 point2, float radius,
                                                     Vec3 direction, float maxDistance,
                                                     std::int32_t layerMask,
                                                     Triggers queryTriggerInteraction,
                                                     PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit3D> results) {
        return ValidOrDefault(physicsScene)
            .CapsuleCast(point1, point2, radius, direction, maxDistance,
                         static_cast<std::uint32_t>(layerMask), queryTriggerInteraction, results);
    });
}

// Overlap queries fill the collider array, so the hits of an earlier cast stay readable. The
// entries are Ref handles, not owned colliders.
PhysicsUtils::Colliders PhysicsUtils::OverlapSphereNonAlloc(Vec3 position, float radius,
                                                            std::int32_t layerMask,
                                                            Triggers queryTriggerInteraction,
                                                            PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider3D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapSphere(position, radius, static_cast<std::uint32_t>(layerMask),
                           queryTriggerInteraction, results);
    });
}

PhysicsUtils::Colliders PhysicsUtils::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents,
                                                         Quat orientation, std::int32_t layerMask,
                                                         Triggers queryTriggerInteraction,
                                                         PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider3D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapBox(center, halfExtents, orientation, static_cast<std::uint32_t>(layerMask),
                        queryTriggerInteraction, results);
    });
}

PhysicsUtils::Colliders PhysicsUtils::OverlapCapsuleNonAlloc(Vec3 point1, Vec3 point2, float radius,
                                                             std::int32_t layerMask,
                                                             Triggers queryTriggerInteraction,
                                                             PhysicsWorld3D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider3D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapCapsule(point1, point2, radius, static_cast<std::uint32_t>(layerMask),
                            queryTriggerInteraction, results);
    });
}

// The 2D queries take one contact filter in place of the layer mask and trigger mode. An empty one
// is replaced inside the lambda, so the default is worked out again each time Apply reruns the
// query.
PhysicsUtils::Hits2D PhysicsUtils::RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance,
                                                   Filter contactFilter,
                                                   PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(physicsScene)
            .RayCast(origin, direction, distance, results, ValidOrDefault(contactFilter));
    });
}

PhysicsUtils::Hits2D PhysicsUtils::LinecastNonAlloc(Vec2 start, Vec2 end, Filter contactFilter,
                                                    PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(physicsScene)
            .LineCast(start, end, results, ValidOrDefault(contactFilter));
    });
}

PhysicsUtils::Hits2D PhysicsUtils::CircleCastNonAlloc(Vec2 origin, float radius, Vec2 direction,
                                                      float distance, Filter contactFilter,
                                                      PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(physicsScene)
            .CircleCast(origin, radius, direction, distance, results,
                        ValidOrDefault(contactFilter));
    });
}

PhysicsUtils::Hits2D PhysicsUtils::BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle,
                                                   Vec2 direction, float distance,
                                                   Filter contactFilter,
                                                   PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(physicsScene)
            .BoxCast(origin, size, angle, direction, distance, results,
                     ValidOrDefault(contactFilter));
    });
}

// Shares the 2D hit array with the other 2D casts, so sorting or walking their views has to be
// finished before this is called.
PhysicsUtils::Hits2D PhysicsUtils::CapsuleCastNonAlloc(Vec2 origin, Vec2 size,
                                                       CapsuleDirection2D capsuleDirection,
                                                       float angle, Vec2 direction, float distance,
                                                       Filter contactFilter,
                                                       PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(physicsScene)
            .CapsuleCast(origin, size, capsuleDirection, angle, direction, distance, results,
                         ValidOrDefault(contactFilter));
    });
}

// Takes a 3D ray but searches the 2D world, so its results replace those of earlier 2D casts. It
// selects by layer mask alone: no contact filter is passed, and the default one with its trigger
// setting plays no part.
PhysicsUtils::Hits2D PhysicsUtils::GetRayIntersectionNonAlloc(Vec3 origin, Vec3 direction,
                                                              float distance,
                                                              std::int32_t layerMask,
                                                              PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<RaycastHit2D> results) {
        return ValidOrDefault(physicsScene)
            .RayIntersection(origin, direction, distance, static_cast<std::uint32_t>(layerMask),
                             results);
    });
}

PhysicsUtils::Hits2D PhysicsUtils::GetRayIntersectionNonAlloc(const Ray& ray, float distance,
                                                              std::int32_t layerMask,
                                                              PhysicsWorld2D* physicsScene) {
    return GetRayIntersectionNonAlloc(ray.origin, ray.direction, distance, layerMask, physicsScene);
}

// The 2D colliders have an array of their own, so neither 2D hits nor 3D colliders found earlier
// are overwritten.
PhysicsUtils::Colliders2D PhysicsUtils::OverlapPointNonAlloc(Vec2 point, Filter contactFilter,
                                                             PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapPoint(point, results, ValidOrDefault(contactFilter));
    });
}

PhysicsUtils::Colliders2D PhysicsUtils::OverlapCircleNonAlloc(Vec2 point, float radius,
                                                              Filter contactFilter,
                                                              PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapCircle(point, radius, results, ValidOrDefault(contactFilter));
    });
}

PhysicsUtils::Colliders2D PhysicsUtils::OverlapAreaNonAlloc(Vec2 pointA, Vec2 pointB,
                                                            Filter contactFilter,
                                                            PhysicsWorld2D* physicsScene) {
    // World and filter are both resolved before the search starts. If either throws, the shared
    // array is untouched and an earlier view of 2D colliders still holds its entries.
    return ApplyNonAllocFunction([&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapArea(pointA, pointB, results, ValidOrDefault(contactFilter));
    });
}

PhysicsUtils::Colliders2D PhysicsUtils::OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle,
                                                           Filter contactFilter,
                                                           PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapBox(point, size, angle, results, ValidOrDefault(contactFilter));
    });
}

// Here direction is the capsule's axis setting, not a direction of travel as in the casts; an
// overlap test has no movement and no distance.
PhysicsUtils::Colliders2D PhysicsUtils::OverlapCapsuleNonAlloc(Vec2 point, Vec2 size,
                                                               CapsuleDirection2D direction,
                                                               float angle, Filter contactFilter,
                                                               PhysicsWorld2D* physicsScene) {
    return ApplyNonAllocFunction([&](std::span<Ref<Collider2D>> results) {
        return ValidOrDefault(physicsScene)
            .OverlapCapsule(point, size, direction, angle, results, ValidOrDefault(contactFilter));
    });
}

}  // namespace tf
