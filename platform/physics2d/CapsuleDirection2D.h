#pragma once

#include <span>

#include "platform/fields/EnumName.h"

namespace tf {

// The axis a capsule is long along, in its own frame.
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };
inline constexpr EnumName<CapsuleDirection2D> CapsuleDirection2DNames[] = {
    {CapsuleDirection2D::Vertical, "Vertical"}, {CapsuleDirection2D::Horizontal, "Horizontal"}};
inline std::span<const EnumName<CapsuleDirection2D>> EnumNames(CapsuleDirection2D) {
    return CapsuleDirection2DNames;
}

}  // namespace tf
