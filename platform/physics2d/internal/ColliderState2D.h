#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderRecord.h"
#include "platform/physics2d/ColliderPlacement2D.h"

namespace tf {

class Collider2D;
struct BodyState2D;

// The Box2D side of a collider. Box2D fixtures point back at it through their user data.
// Its own pose (`synced`) is the one last given to `ownBody`.
struct ColliderState2D : ColliderRecord<Collider2D, BodyState2D> {
    // The body the fixtures are on: the owner's, or `ownBody`.
    b2Body* body = nullptr;
    // A static body of the collider's own, when no rigid body holds it.
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    // Outlines made into chain loops, in the body's frame, for point tests (even-odd).
    std::vector<std::vector<Vec2>> outlines;
    int outlineCount = 0;
    ColliderPlacement2D placement;
    // A shape cut to the physics limits was logged; quiet until it is back in range.
    bool extentClampLogged = false;
};

inline ColliderState2D* StateOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderState2D*>(fixture->GetUserData().pointer);
}

}  // namespace tf
