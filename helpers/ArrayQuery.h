#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <type_traits>

namespace tf {

// A borrowed array query: any callable that takes a span of T, writes results into it and
// returns how many it wrote. It refers to the callable and copies nothing, so passing a query
// never allocates; the callable must outlive the call it is passed to.
template <class T>
class ArrayQuery {
public:
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, ArrayQuery> &&
             std::is_invocable_r_v<int, F&, std::span<T>>)
        ArrayQuery(F&& query)  // NOLINT: converts from any such callable, like a function reference
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(query)))),
          call_([](void* target, std::span<T> results) -> int {
              return (*static_cast<std::remove_reference_t<F>*>(target))(results);
          }) {}

    int operator()(std::span<T> results) const { return call_(target_, results); }

private:
    void* target_;
    int (*call_)(void*, std::span<T>);
};

}  // namespace tf
