/*
 * Reads Bullet's manifolds after a step, reduces their touching points to a sorted list of
 * distinct collider pairs, and reports those absent from the previous list. Each new pair is then
 * described by a second walk over the manifolds, which fills in references, the trigger flag and
 * contact points. The current list finally becomes the previous one, so a pair that stays in touch
 * is reported once and a pair that parts and meets again is reported anew.
 */
#include "platform/physics3d/internal/ContactTracker3D.h"

#include <algorithm>
#include <functional>

#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/internal/BodyState3D.h"
#include "platform/physics3d/internal/BulletConvert.h"
#include "platform/physics3d/internal/ColliderState3D.h"

namespace tf {
namespace {

// Manifold points farther apart than this are near, not touching.
constexpr float TouchDistance = 0.005f;

// Orders two colliders the same way whichever Bullet object came first.
bool Before(const ColliderState3D* x, const ColliderState3D* y) {
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise.
    return std::less<const ColliderState3D*>()(x, y);
}

Ref<SceneObject> PartyOf(const ColliderState3D& state) {
    if (state.owner != nullptr) {
        return Ref<SceneObject>(&state.owner->component->Object());
    }
    return Ref<SceneObject>(&state.component->Object());
}

}  // namespace

void ContactTracker3D::Gather(btDispatcher& dispatcher) {
    now_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points for shapes that are merely close. A distance of 0.004 or a
            // negative one, meaning overlap, passes; 0.006 does not.
            if (point.getDistance() > TouchDistance) {
                continue;
            }
            ColliderState3D* a = ColliderOf(manifold->getBody0(), point.m_index0);
            ColliderState3D* b = ColliderOf(manifold->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            // With one fixed order, a contact seen as (a, b) in one step and (b, a) in the next
            // remains the same pair.
            now_.push_back(Before(a, b) ? Pair{a, b} : Pair{b, a});
        }
    }
    // A pair adds one entry per touching point, and several manifolds can name it. Sorting brings
    // the copies together for unique, and also provides the order that binary_search needs once
    // this list is `touching_`.
    std::sort(now_.begin(), now_.end());
    now_.erase(std::unique(now_.begin(), now_.end()), now_.end());
}

void ContactTracker3D::Collect(btDispatcher& dispatcher, std::vector<PendingContact3D>& begun) {
    Gather(dispatcher);
    for (const Pair& pair : now_) {
        if (std::binary_search(touching_.begin(), touching_.end(), pair)) {
            continue;
        }
        PendingContact3D& contact = begun.emplace_back();
        Describe(dispatcher, pair, contact);
    }
    // Must follow the loop, which still compares against the old list. The swap keeps both buffers
    // for reuse; the stale pairs now in `now_` are cleared by the next Gather.
    touching_.swap(now_);
}

void ContactTracker3D::Describe(btDispatcher& dispatcher, const Pair& pair,
                                PendingContact3D& contact) const {
    const std::array<ColliderState3D*, 2> sides{pair.a, pair.b};
    for (int s = 0; s < 2; ++s) {
        contact.colliders[s] = Ref<Collider3D>(sides[s]->component);
        if (sides[s]->owner != nullptr) {
            contact.bodies[s] = Ref<RigidBody3D>(sides[s]->owner->component);
        }
        contact.parties[s] = PartyOf(*sides[s]);
    }
    contact.trigger = pair.a->trigger || pair.b->trigger;
    const int manifolds = dispatcher.getNumManifolds();
    // The limit covers the pair as a whole, not each manifold, so both loops stop once the
    // contact's array is full.
    for (int m = 0; m < manifolds && contact.pointCount < Collision3D::MaxContacts; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const ColliderState3D* x = ColliderOf(manifold->getBody0(), point.m_index0);
            const ColliderState3D* y = ColliderOf(manifold->getBody1(), point.m_index1);
            // True when Bullet's body 0 is side 0. The normal is then flipped to run from side 0
            // to side 1; in the reverse case it already does.
            const bool forward = x == pair.a && y == pair.b;
            if (point.getDistance() > TouchDistance ||
                (!forward && !(x == pair.b && y == pair.a))) {
                continue;
            }
            // Bullet's normal points from body 1 to body 0.
            const Vec3 normal = FromBt(point.m_normalWorldOnB) * (forward ? -1.0f : 1.0f);
            contact.points[contact.pointCount++] = ContactPoint3D{
                FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f), normal,
                point.getDistance()};
            if (contact.pointCount == Collision3D::MaxContacts) {
                break;
            }
        }
    }
}

// Pairs are known by address alone, so a later collider placed at the same address would otherwise
// seem to be touching already. Either side can match because address order decides the sides, and
// erasing leaves the rest sorted.
void ContactTracker3D::Forget(const ColliderState3D& collider) {
    std::erase_if(touching_,
                  [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
}

}  // namespace tf
