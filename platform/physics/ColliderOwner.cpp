/*
 * Computes the matrix that takes points from a collider's frame into a body's by walking up the
 * parents.
 */
#include "platform/physics/ColliderOwner.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"

namespace tf {

Mat4 ColliderOwner::Frame(const SceneObject& collider, const SceneObject& body) {
    Mat4 relative(1.0f);
    // The body's own transform is left out, so a collider on the body itself gets the identity.
    for (const SceneObject* at = &collider; at != nullptr && at != &body; at = at->Parent()) {
        const Transform& transform = at->GetTransform();
        relative = glm::translate(Mat4(1.0f), transform.LocalPosition()) *
                   glm::mat4_cast(transform.LocalRotation()) *
                   glm::scale(Mat4(1.0f), transform.LocalScale()) * relative;
    }
    return relative;
}

}  // namespace tf
