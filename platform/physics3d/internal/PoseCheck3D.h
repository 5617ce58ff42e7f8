#pragma once

#include <btBulletDynamicsCommon.h>

#include <string>

#include "platform/core/Math.h"
#include "platform/physics3d/internal/PoseLog3D.h"

namespace tf {

class Component;

// A pose Bullet can take, into `at`: false for a broken one (not finite), which is logged once.
// A position past the world's range is clamped into it, with a warning.
bool GoodPose3D(const Component& component, const Vec3& position, const Quat& rotation,
                PoseLog3D& logged, btTransform& at);

}  // namespace tf
