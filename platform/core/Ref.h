#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/EngineObject.h"

namespace tf {

// Raised when game code follows a reference whose object is absent.
class AbsentReferenceError : public std::logic_error {
public:
    AbsentReferenceError() : std::logic_error("reference to an absent object") {}
};

// A weak handle to a scene object or component. It reads as absent once its object is destroyed,
// and is never left dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target != nullptr) {
            life_ = static_cast<const EngineObject*>(target)->Life();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.Raw()), life_(other.LifeToken()) {}

    // Set and not destroyed.
    bool Present() const { return life_ != nullptr && life_->alive; }
    explicit operator bool() const { return Present(); }

    // The target, or nullptr when absent.
    T* Get() const { return Present() ? target_ : nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    // The same target seen as another type, absent when it is not one.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast != nullptr ? Ref<U>(cast) : Ref<U>();
    }

    T* Raw() const { return target_; }
    const std::shared_ptr<Lifetime>& LifeToken() const { return life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* Checked() const {
        if (!Present()) {
            throw AbsentReferenceError();
        }
        return target_;
    }

    T* target_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace tf
