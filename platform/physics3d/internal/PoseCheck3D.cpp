/*
 * Turns a scene position and rotation into a transform Bullet can take, refusing broken poses,
 * clamping far ones and logging each problem once.
 */
#include "platform/physics3d/internal/PoseCheck3D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/SceneObject.h"
#include "platform/physics3d/PhysicsLimits3D.h"
#include "platform/physics3d/internal/BulletConvert.h"

namespace tf {

bool GoodPose3D(const Component& component, const Vec3& position, const Quat& rotation,
                PoseLog3D& logged, btTransform& at) {
    const float length = glm::length(rotation);
    // The negated test catches a NaN length as well as zero, so the division below always has a
    // usable length.
    if (!IsFinite(position) || !IsFinite(rotation) || !(length > 0.0f)) {
        if (!logged.broken) {
            logged.broken = true;
            Log::Error(component.TypeName() + " on \"" + component.Object().Path() +
                       "\": position or rotation is not finite; the physics world keeps the last "
                       "good pose");
        }
        return false;
    }
    logged.broken = false;
    constexpr float limit = PhysicsLimits3D::MaxPosition;
    const Vec3 clamped = glm::clamp(position, Vec3(-limit), Vec3(limit));
    const bool cut = clamped != position;
    // The flag follows the clamp, so moving back into range arms the warning again.
    if (cut && !logged.clamped) {
        Log::Warning(component.TypeName() + " on \"" + component.Object().Path() +
                     "\": position is past the physics world's range of +-" +
                     LogText::Number(limit) + "; clamped");
    }
    logged.clamped = cut;
    // Dividing by length makes the rotation a unit one: (0, 0, 0, 2) becomes (0, 0, 0, 1).
    at = ToBt(clamped, rotation / length);
    return true;
}

}  // namespace tf
