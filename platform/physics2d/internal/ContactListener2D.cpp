/*
 * Turns Box2D's contacts between fixtures into touches between colliders. A collider may have many
 * fixtures, so each touching pair carries a count of its contacts, and only the contact that opens
 * a pair is recorded. Records are filled in at once, while the manifold is at hand, and wait in a
 * list for delivery after the step.
 */
#include "platform/physics2d/internal/ContactListener2D.h"

#include <algorithm>
#include <utility>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics2d/internal/BodyState2D.h"
#include "platform/physics2d/internal/Box2DConvert.h"
#include "platform/physics2d/internal/ColliderState2D.h"

namespace tf {
namespace {

bool Live(const ColliderState2D* state) {
    return state != nullptr && state->component->IsAlive();
}

// The party is the object that stands for the side: the rigid body's when the collider belongs to
// one, otherwise the collider's own.
void FillSide(PendingContact2D& pending, int side, const ColliderState2D& state) {
    Collider2D& collider = *state.component;
    pending.colliders[side] = Ref<Collider2D>(collider);
    if (state.owner != nullptr) {
        RigidBody2D& body = *state.owner->component;
        pending.bodies[side] = Ref<RigidBody2D>(body);
        pending.parties[side] = Ref<SceneObject>(body.Object());
    } else {
        pending.bodies[side].Reset();
        pending.parties[side] = Ref<SceneObject>(collider.Object());
    }
}

}  // namespace

bool ContactListener2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const ColliderState2D* a = StateOf(fixtureA);
    const ColliderState2D* b = StateOf(fixtureB);
    // Fixtures can outlast their component for a while; those of a destroyed collider touch
    // nothing new.
    if (!Live(a) || !Live(b)) {
        return false;
    }
    return layers_.Collides(a->component->Object().Layer(), b->component->Object().Layer());
}

ContactListener2D::TouchingPair* ContactListener2D::FindPair(const Collider2D* a,
                                                             const Collider2D* b) {
    // Puts the two addresses in a fixed order, so the answer does not depend on which fixture
    // Box2D names first.
    if (b < a) {
        std::swap(a, b);
    }
    for (TouchingPair& pair : pairs_) {
        if (pair.a == a && pair.b == b) {
            return &pair;
        }
    }
    return nullptr;
}

void ContactListener2D::BeginContact(b2Contact* contact) {
    const ColliderState2D* a = StateOf(contact->GetFixtureA());
    const ColliderState2D* b = StateOf(contact->GetFixtureB());
    if (!Live(a) || !Live(b)) {
        return;
    }
    if (TouchingPair* pair = FindPair(a->component, b->component)) {
        // Further fixtures of a pair that already touches only raise the count: a collider landing
        // on two fixtures of a floor makes one record and a count of 2.
        ++pair->contacts;
        return;
    }
    const auto [low, high] = std::minmax<const Collider2D*>(a->component, b->component);
    pairs_.push_back(TouchingPair{low, high, 1});
    Record(*contact);
}

void ContactListener2D::Record(b2Contact& contact) {
    PendingContact2D& pending = pending_.emplace_back();
    FillSide(pending, 0, *StateOf(contact.GetFixtureA()));
    FillSide(pending, 1, *StateOf(contact.GetFixtureB()));
    // One sensor is enough to make the contact a trigger; such contacts carry no points, so the
    // manifold is not read.
    pending.trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    pending.pointCount = 0;
    if (pending.trigger) {
        return;
    }
    b2WorldManifold manifold;
    // Box2D leaves it untouched for a manifold without points.
    manifold.normal = b2Vec2(0.0f, 0.0f);
    contact.GetWorldManifold(&manifold);
    // Two is also the most points a Box2D manifold holds.
    const int count = std::min(contact.GetManifold()->pointCount, 2);
    for (int i = 0; i < count; ++i) {
        // Box2D's normal points from fixture A to fixture B, so here from side 0 to side 1.
        pending.points[i] = ContactPoint2D{FromB2(manifold.points[i]), FromB2(manifold.normal),
                                           manifold.separations[i]};
    }
    pending.pointCount = count;
}

void ContactListener2D::EndContact(b2Contact* contact) {
    const ColliderState2D* a = StateOf(contact->GetFixtureA());
    const ColliderState2D* b = StateOf(contact->GetFixtureB());
    // Unlike at the beginning, a collider that is no longer alive still counts, so that its
    // contacts are taken off the pair.
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (TouchingPair* pair = FindPair(a->component, b->component)) {
        // The pair goes when its last contact ends. The last entry takes its place, so the list
        // keeps no order.
        if (--pair->contacts <= 0) {
            *pair = pairs_.back();
            pairs_.pop_back();
        }
    }
}

void ContactListener2D::Forget(const Collider2D& collider) {
    // Drops the pairs whatever their count. Pairs are matched by address alone, so one left behind
    // could be taken for that of a new collider at the same address. An end reported afterwards
    // finds no pair and does nothing.
    std::erase_if(pairs_, [&](const TouchingPair& pair) {
        return pair.a == &collider || pair.b == &collider;
    });
}

}  // namespace tf
