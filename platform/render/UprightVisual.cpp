/*
 * Rebuilds the local-to-world matrix of an object from its parent chain with the z rolls alone.
 * DrawingMatrix falls back to the ordinary matrix when the object has no enabled UprightVisual.
 * Otherwise FlatPoseOf climbs to the root and composes each pose on the way back, and
 * UprightMatrix puts the camera's rotation in front of the summed roll.
 */
#include "platform/render/UprightVisual.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/PlaneAngle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace tf {
namespace {

// A transform chain with only rolls about z: world position, roll and scale.
struct FlatPose {
    Vec3 position{0.0f};
    float roll = 0.0f;
    Vec3 scale{1.0f};
};

FlatPose FlatPoseOf(const Transform& transform) {
    const SceneObject* parent = transform.Object().Parent();
    const FlatPose above = parent != nullptr ? FlatPoseOf(parent->GetTransform()) : FlatPose{};
    const Quat aboveRoll = glm::angleAxis(above.roll, Vec3(0.0f, 0.0f, 1.0f));
    FlatPose pose;
    // The parent's scale applies before its roll: a parent at (1, 0) with scale 2 and a quarter
    // turn puts a child at local (1, 0) at (1, 2).
    pose.position = above.position + aboveRoll * (above.scale * transform.LocalPosition());
    pose.roll = above.roll + AngleInPlane(transform.LocalRotation());
    pose.scale = above.scale * transform.LocalScale();
    return pose;
}

}  // namespace

Mat4 UprightVisual::DrawingMatrix(const Component& renderer, const Quat& viewRotation) {
    const UprightVisual* upright = renderer.Object().FindComponent<UprightVisual>();
    if (upright == nullptr || !upright->Enabled()) {
        return renderer.GetTransform().LocalToWorld();
    }
    return UprightMatrix(renderer.GetTransform(), viewRotation);
}

Mat4 UprightVisual::UprightMatrix(const Transform& transform, const Quat& viewRotation) {
    const FlatPose pose = FlatPoseOf(transform);
    const Quat rotation = viewRotation * glm::angleAxis(pose.roll, Vec3(0.0f, 0.0f, 1.0f));
    return glm::translate(Mat4(1.0f), pose.position) * glm::mat4_cast(rotation) *
           glm::scale(Mat4(1.0f), pose.scale);
}

}  // namespace tf
