/*
 * Decides whether a pose may enter a physics world and words the log lines for poses and scales
 * that are broken or clamped.
 */
#include "platform/physics/PoseCheck.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/SceneObject.h"

namespace tf {

bool PoseCheck::Finite(const Component& component, bool finite, PoseLog& logged) {
    if (!finite && !logged.broken) {
        Log::Error(component.Where() +
                   ": position or rotation is not finite; the physics world keeps the last "
                   "good pose");
    }
    // Set on every call, so a good pose arms the error again: bad, bad, good, bad logs twice. On
    // false, Position returns before it touches `clamped`.
    logged.broken = !finite;
    return finite;
}

void PoseCheck::SayPositionClamped(const Component& component) {
    Log::Warning(component.Where() + ": position is past the physics world's range of +-" +
                 LogText::Number(PhysicsLimits::MaxPosition) + "; clamped");
}

void PoseCheck::SayScaleClamped(const Component& component) {
    Log::Warning(component.Where() + ": scale is past the physics limit of " +
                 LogText::Number(PhysicsLimits::MaxScale) + "; clamped");
}

}  // namespace tf
