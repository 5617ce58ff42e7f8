#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>

namespace tf {

// The first of `items` that `matches`, or nullptr: the lookups of registries and field tables by
// name or type, which keep their entries in the order they were added.
template <std::ranges::forward_range Items, class Match>
const std::ranges::range_value_t<Items>* FirstMatch(const Items& items, Match matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found != std::ranges::end(items) ? &*found : nullptr;
}

}  // namespace tf
