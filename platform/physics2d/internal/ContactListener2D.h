#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics2d/internal/ContactWorld2D.h"

namespace tf {

class Collider2D;
class LayerMatrix;

// Box2D's contact filter (the layer collision matrix) and contact listener. It only records:
// nothing here calls game code or changes the world.
class ContactListener2D final : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactListener2D(const LayerMatrix& layers) : layers_(layers) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<PendingContact2D>& Pending() { return pending_; }
    // Drops what is known about a collider whose fixtures are gone.
    void Forget(const Collider2D& collider);

private:
    // Two colliders touch through one or more Box2D contacts (chain edges, convex pieces); they
    // begin touching once.
    struct TouchingPair {
        const Collider2D* a = nullptr;
        const Collider2D* b = nullptr;
        int contacts = 0;
    };

    TouchingPair* FindPair(const Collider2D* a, const Collider2D* b);
    void Record(b2Contact& contact);

    const LayerMatrix& layers_;
    std::vector<TouchingPair> pairs_;
    std::vector<PendingContact2D> pending_;
};

}  // namespace tf
