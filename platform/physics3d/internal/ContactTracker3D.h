#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics3d/internal/ContactWorld3D.h"

namespace tf {

struct ColliderState3D;

// Finds the collider pairs that began touching in a step, by comparing the pairs Bullet's
// contact manifolds hold after the step with those they held after the one before. It only
// records: nothing here calls game code or changes the world.
class ContactTracker3D {
public:
    // Appends the pairs that began touching since the last call to `begun`.
    void Collect(btDispatcher& dispatcher, std::vector<PendingContact3D>& begun);
    // Drops what is known about a collider that left the world.
    void Forget(const ColliderState3D& collider);

private:
    struct Pair {
        ColliderState3D* a = nullptr;
        ColliderState3D* b = nullptr;
        friend bool operator==(const Pair&, const Pair&) = default;
        friend auto operator<=>(const Pair& x, const Pair& y) = default;
    };

    void Gather(btDispatcher& dispatcher);
    void Describe(btDispatcher& dispatcher, const Pair& pair, PendingContact3D& contact) const;

    std::vector<Pair> touching_;
    std::vector<Pair> now_;
};

}  // namespace tf
