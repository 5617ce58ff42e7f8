#pragma once

#include <span>

#include "platform/fields/EnumName.h"

namespace tf {

// The axis of the collider's own frame that a capsule's height runs along.
enum class CapsuleDirection3D { X, Y, Z };
inline constexpr EnumName<CapsuleDirection3D> CapsuleDirection3DNames[] = {
    {CapsuleDirection3D::X, "X"}, {CapsuleDirection3D::Y, "Y"}, {CapsuleDirection3D::Z, "Z"}};
inline std::span<const EnumName<CapsuleDirection3D>> EnumNames(CapsuleDirection3D) {
    return CapsuleDirection3DNames;
}

}  // namespace tf
