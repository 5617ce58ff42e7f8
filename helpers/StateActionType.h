/*
 * Pairs each enumerator with its text name; EnumNames is chosen by its argument's type alone, so
 * the value passed in makes no difference to the table returned.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/fields/EnumName.h"

namespace tf {

// What a state action does to its target.
enum class StateActionType : std::int32_t { Activate = 0, Deactivate = 1, Destroy = 2 };

inline constexpr EnumName<StateActionType> StateActionTypeNames[] = {
    {StateActionType::Activate, "Activate"},
    {StateActionType::Deactivate, "Deactivate"},
    {StateActionType::Destroy, "Destroy"}};

inline std::span<const EnumName<StateActionType>> EnumNames(StateActionType) {
    return StateActionTypeNames;
}

}  // namespace tf
