#pragma once

#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/ContactPoint2D.h"

namespace tf {

class Collider2D;
class LayerMatrix;
class RigidBody2D;

// A contact that began during a step, kept for delivery after it. Side 0 is Box2D's fixture A.
struct PendingContact2D {
    std::array<Ref<Collider2D>, 2> colliders;
    std::array<Ref<RigidBody2D>, 2> bodies;
    // Each side's party: its body's object, or its collider's when it has no body.
    std::array<Ref<SceneObject>, 2> parties;
    // Normals point from side 0 to side 1.
    std::array<ContactPoint2D, 2> points{};
    int pointCount = 0;
    bool trigger = false;
};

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
