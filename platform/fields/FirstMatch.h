#pragma once

#include <algorithm>
#include <iterator>

namespace tf {

// The first of `items` that `matches`, or nullptr: the lookups of registries and field tables by
// name or type, which keep their entries in the order they were added. Plain iterators, not
// std::ranges: the web build's standard library lacks the range algorithms.
template <class Items, class Match>
auto FirstMatch(const Items& items, Match matches) -> decltype(&*std::begin(items)) {
    const auto found = std::find_if(std::begin(items), std::end(items), matches);
    return found != std::end(items) ? &*found : nullptr;
}

}  // namespace tf
