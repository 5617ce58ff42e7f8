#pragma once

#include <cstdint>
#include <span>

#include "platform/fields/EnumName.h"

namespace tf {

// How a MovingObject moves: shuttling on a line, or running round a circle.
enum class MovementType : std::int32_t { Linear = 0, Circular = 1 };

inline constexpr EnumName<MovementType> MovementTypeNames[] = {
    {MovementType::Linear, "Linear"}, {MovementType::Circular, "Circular"}};

inline std::span<const EnumName<MovementType>> EnumNames(MovementType) {
    return MovementTypeNames;
}

}  // namespace tf
