/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's, component by
 * component, without changing units or axes.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/physics/Finite.h"

namespace tf {

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Quat FromBt(const btQuaternion& q) {
    // Quat takes w first, while btQuaternion takes it last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace tf
