#include "helpers/PhysicsUtils.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "helpers/SingletonHelper.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace tf {
namespace {

// The shared arrays live as long as the program; they grow and never shrink.
struct SharedBuffers {
    std::shared_ptr<std::vector<RaycastHit2D>> hits2D =
        std::make_shared<std::vector<RaycastHit2D>>(PhysicsUtils::buffersInitialSize);
    std::shared_ptr<std::vector<Ref<Collider2D>>> colliders2D =
        std::make_shared<std::vector<Ref<Collider2D>>>(PhysicsUtils::buffersInitialSize);
};

SharedBuffers& Buffers() {
    static SharedBuffers buffers;
    return buffers;
}

// The per-layer masks of the default world, read once for each host of the helpers.
struct MaskSnapshot {
    std::weak_ptr<Lifetime> host;
    bool taken = false;
    std::array<std::int32_t, LayerMatrix::LayerCount> masks2D{};

    // Whether the snapshot was taken while `token`'s host lived; the weak pointer keeps its
    // control block, so a later host can never compare equal.
    bool Of(const std::shared_ptr<Lifetime>& token) const {
        return taken && !host.owner_before(token) && !token.owner_before(host);
    }
};

MaskSnapshot& Masks() {
    static MaskSnapshot snapshot;
    return snapshot;
}

}  // namespace

void PhysicsUtils::FirstUse() {
    const Ref<SingletonHelper>& host = SingletonHelper::Host();
    MaskSnapshot& snapshot = Masks();
    if (!host.Present() || snapshot.Of(host.LifeToken())) {
        return;
    }
    const LayerMatrix& matrix = host->GetEngine().System<PhysicsWorld2D>().Layers();
    for (int i = 0; i < LayerMatrix::LayerCount; ++i) {
        snapshot.masks2D[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(matrix.MaskFor(i));
    }
    snapshot.host = host.LifeToken();
    snapshot.taken = true;
}

int PhysicsUtils::OrderByHitDistance2D(const RaycastHit2D& a, const RaycastHit2D& b) {
    FirstUse();
    const bool aNan = std::isnan(a.distance);
    const bool bNan = std::isnan(b.distance);
    if (aNan || bNan) {
        return aNan == bNan ? 0 : (aNan ? -1 : 1);
    }
    return a.distance < b.distance ? -1 : (a.distance > b.distance ? 1 : 0);
}

int PhysicsUtils::GrownLength(int length) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return static_cast<int>(std::lrint(static_cast<float>(length) * buffersGrowthFactor));
}

template <class T>
NonAllocResults<T> PhysicsUtils::Apply(std::shared_ptr<std::vector<T>>& buffer,
                                       const std::function<int(std::span<T>)>& query) {
    for (;;) {
        const int count = query(std::span<T>(*buffer));
        if (count < static_cast<int>(buffer->size())) {
            return NonAllocResults<T>(buffer, count);
        }
        // Full: there may have been more. Run the whole query again on a larger array.
        buffer = std::make_shared<std::vector<T>>(
            static_cast<std::size_t>(GrownLength(static_cast<int>(buffer->size()))));
    }
}

PhysicsUtils::Hits2D PhysicsUtils::ApplyNonAllocFunction(
    const std::function<int(std::span<RaycastHit2D>)>& query) {
    FirstUse();
    return Apply(Buffers().hits2D, query);
}

PhysicsUtils::Colliders2D PhysicsUtils::ApplyNonAllocFunction(
    const std::function<int(std::span<Ref<Collider2D>>)>& query) {
    FirstUse();
    return Apply(Buffers().colliders2D, query);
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

ContactFilter2D PhysicsUtils::DefaultContactFilter2D() {
    ContactFilter2D filter;
    filter.SetLayerMask(static_cast<std::uint32_t>(-5));
    filter.SetDepth(-Infinity, Infinity);
    filter.useTriggers = ValidOrDefault(nullptr).Settings().queriesHitTriggers
                             ? QueryTriggers2D::Hit
                             : QueryTriggers2D::Ignore;
    return filter;
}

ContactFilter2D PhysicsUtils::ValidOrDefault(const Filter& contactFilter) {
    return contactFilter ? *contactFilter : DefaultContactFilter2D();
}

std::int32_t PhysicsUtils::MaskForLayer2D(int layer) {
    FirstUse();
    if (layer < 0 || layer >= LayerMatrix::LayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " outside 0..31");
    }
    const Ref<SingletonHelper>& host = SingletonHelper::Host();
    if (!host.Present()) {
        throw std::logic_error("no 2D layer masks: the GameHelpers host is not running");
    }
    return Masks().masks2D[static_cast<std::size_t>(layer)];
}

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
