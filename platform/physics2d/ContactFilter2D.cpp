/*
 * Answers, one property at a time, whether a 2D query may report a collider. The layer, depth and
 * normal tests pass everything while their switch is off, and the tests are independent, so the
 * caller combines the answers.
 */
#include "platform/physics2d/ContactFilter2D.h"

#include <cmath>

namespace tf {

void ContactFilter2D::SetLayerMask(std::uint32_t mask) {
    layerMask = mask;
    useLayerMask = true;
}

void ContactFilter2D::SetDepth(float min, float max) {
    minDepth = min;
    maxDepth = max;
    useDepth = true;
}

void ContactFilter2D::SetNormalAngle(float min, float max) {
    minNormalAngle = min;
    maxNormalAngle = max;
    useNormalAngle = true;
}

bool ContactFilter2D::AcceptsTrigger(bool isTrigger, bool queriesHitTriggers) const {
    if (!isTrigger) {
        return true;
    }
    switch (useTriggers) {
        case QueryTriggers2D::Hit:
            return true;
        case QueryTriggers2D::Ignore:
            return false;
        case QueryTriggers2D::FromSettings:
            break;
    }
    return queriesHitTriggers;
}

bool ContactFilter2D::AcceptsLayer(int layer) const {
    if (!useLayerMask) {
        return true;
    }
    // The range check must come before the shift, since shifting a 32-bit value by a negative
    // count or by 32 or more is undefined.
    return layer >= 0 && layer < 32 && (layerMask & (std::uint32_t{1} << layer)) != 0;
}

bool ContactFilter2D::AcceptsDepth(float depth) const {
    if (!useDepth) {
        return true;
    }
    const bool inside = depth >= minDepth && depth <= maxDepth;
    return useOutsideDepth ? !inside : inside;
}

bool ContactFilter2D::AcceptsNormal(const Vec2& normal) const {
    if (!useNormalAngle) {
        return true;
    }
    float angle = std::atan2(normal.y, normal.x) * RadToDeg;
    // Brings atan2's -180..180 into 0..360: normal (0, -1) gives -90, then 270.
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    const bool inside = angle >= minNormalAngle && angle <= maxNormalAngle;
    // Outside mode expresses a range that wraps through 0: limits 10 and 350 take 355 and 5 but
    // refuse 180.
    return useOutsideNormalAngle ? !inside : inside;
}

}  // namespace tf
