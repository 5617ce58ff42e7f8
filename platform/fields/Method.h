#pragma once

#include <memory>
#include <string>
#include <typeindex>

namespace tf {

// A parameterless method that content can wire to an event (a button click):
//   Method("OnContinueButtonClicked", &WinScreen::OnContinueButtonClicked)
class Method {
public:
    template <class C>
    Method(std::string name, void (C::*method)())
        : Method(std::move(name), typeid(C), std::make_shared<Member<C>>(method)) {}

    const std::string& Name() const { return name_; }
    // The class whose table lists it.
    std::type_index Owner() const { return owner_; }
    // Runs the method; `owner` points at an object of the Owner() class.
    void Invoke(void* owner) const { access_->Invoke(owner); }

    // The same method seen from the derived class T's table.
    template <class T, class Base>
    Method Rebased() const {
        auto cast = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        return Method(name_, typeid(T), std::make_shared<RebasedAccess>(access_, cast));
    }

private:
    struct Access {
        virtual ~Access() = default;
        virtual void Invoke(void* owner) const = 0;
    };

    template <class C>
    struct Member final : Access {
        explicit Member(void (C::*called)()) : method(called) {}
        void Invoke(void* owner) const override { (static_cast<C*>(owner)->*method)(); }
        void (C::*method)();
    };

    struct RebasedAccess final : Access {
        RebasedAccess(std::shared_ptr<const Access> base, void* (*toBase)(void*))
            : inner(std::move(base)), cast(toBase) {}
        void Invoke(void* owner) const override { inner->Invoke(cast(owner)); }
        std::shared_ptr<const Access> inner;
        void* (*cast)(void*);
    };

    Method(std::string name, std::type_index owner, std::shared_ptr<const Access> access)
        : name_(std::move(name)), owner_(owner), access_(std::move(access)) {}

    std::string name_;
    std::type_index owner_;
    std::shared_ptr<const Access> access_;
};

}  // namespace tf
