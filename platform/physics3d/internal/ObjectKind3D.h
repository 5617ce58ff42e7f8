#pragma once

namespace tf {

// What a Bullet collision object stands for, kept in its user index; its user pointer is then a
// BodyState3D or a ColliderState3D. Its second user index is the layer it collides as.
enum class ObjectKind3D { None = 0, Body = 1, Collider = 2 };

}  // namespace tf
