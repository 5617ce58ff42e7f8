#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

namespace tf {

// One entry of an enum's name table. An enum becomes a content field type when a function
// `std::span<const EnumName<E>> EnumNames(E)` is declared next to it (found by argument
// lookup), e.g.
//   inline constexpr EnumName<StateActionType> StateActionTypeNames[] = {
//       {StateActionType::Activate, "Activate"}, {StateActionType::Destroy, "Destroy"}};
//   inline std::span<const EnumName<StateActionType>> EnumNames(StateActionType) {
//       return StateActionTypeNames;
//   }
template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

}  // namespace tf
