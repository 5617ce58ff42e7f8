#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/fields/RecordKind.h"

namespace tf {

// The kinds of polymorphic records content can name, per base: Register<StateAction, Action>
// ("StateAction") lets a std::unique_ptr<Action> field read {"type": "StateAction", ...}.
// Registration is explicit, called by the program and by tests.
class RecordRegistry {
public:
    // Throws std::logic_error when the name is taken for the base or the type is registered.
    template <class T, class Base>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T> && std::has_virtual_destructor_v<Base>,
                      "a record kind derives from a base with a virtual destructor");
        Add(RecordKind(
            std::move(name), typeid(T), typeid(Base), T::Fields(),
            []() -> void* { return new T(); },
            [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); },
            [](void* p) -> void* { return static_cast<T*>(static_cast<Base*>(p)); }));
    }

    const RecordKind* Find(std::type_index base, std::string_view name) const;
    const RecordKind* FindType(std::type_index type) const;
    // The kinds registered for the base, in the order of registration.
    std::vector<const RecordKind*> KindsOf(std::type_index base) const;
    // The names registered for the base, for error messages.
    std::string NamesFor(std::type_index base) const;

private:
    void Add(RecordKind kind);

    std::deque<RecordKind> kinds_;  // a deque: registering more keeps pointers valid
};

}  // namespace tf
