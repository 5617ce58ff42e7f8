#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace tf {

// How a collider finds the rigid body it hangs on, and where it sits on that body, in either
// physics world. Each world's bodies make it their friend.
class ColliderOwner {
public:
    ColliderOwner() = delete;

    // The nearest body of type `Body` on the collider's object or an ancestor. None when there is
    // none, and none with `waiting` set when that body has not joined its world yet (inside a
    // construction batch): it takes its colliders when it wakes.
    template <class Body>
    static Body* Find(const Component& collider, bool& waiting) {
        Body* body = collider.Object().FindComponentInAncestors<Body>();
        if (body == nullptr) {
            return nullptr;
        }
        if (body->world_ == nullptr) {
            waiting = true;
            return nullptr;
        }
        return body;
    }

    // The collider object's frame in its body object's, scale included. From local transforms,
    // not world ones, so a body in motion does not look like a change.
    static Mat4 Frame(const SceneObject& collider, const SceneObject& body);
};

}  // namespace tf
