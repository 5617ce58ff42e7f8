#pragma once

#include <limits>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/PoseCheck.h"

namespace tf {

// The transform pose a world last wrote to or read from its physics library, to notice moves by
// game code. Compared bit for bit, so a broken (NaN) pose counts as unmoved and is reported once.
struct SyncedPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool Holds(const Vec3& atPosition, const Quat& atRotation) const {
        return PoseCheck::SameBits(atPosition, position) &&
               PoseCheck::SameBits(atRotation, rotation);
    }
    void Take(const Vec3& atPosition, const Quat& atRotation) {
        position = atPosition;
        rotation = atRotation;
    }
    void Take(const Transform& transform) { Take(transform.Position(), transform.Rotation()); }
    // Takes the transform's pose; false when it is the pose taken last.
    bool Follow(const Transform& transform) {
        const Vec3 atPosition = transform.Position();
        const Quat atRotation = transform.Rotation();
        if (Holds(atPosition, atRotation)) {
            return false;
        }
        Take(atPosition, atRotation);
        return true;
    }
    // Holds no pose, so the next Follow takes whatever the transform has.
    void Forget() { position = Vec3(std::numeric_limits<float>::quiet_NaN()); }
};

}  // namespace tf
