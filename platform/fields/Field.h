#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/fields/FieldAccess.h"
#include "platform/fields/TuningMarks.h"

namespace tf {

// One entry of a field table: the field's name in content, its tuning marks (none, one or
// several, each a row of the tuning panel), and the generated functions that read, write and
// tune it.
//   Field("digRadius", &GameplayManager::digRadius, TuningMark::Float("Dig radius"))
class Field {
public:
    // Throws std::logic_error when a mark does not fit the field's type (a Float mark on a
    // string), so a wrong table fails the first time it is built.
    template <class C, class M>
    Field(std::string name, M C::*member, TuningMarks marks = {})
        : Field(std::move(name), typeid(C), std::make_shared<MemberField<C, M>>(member),
                std::move(marks)) {}

    // A property of class C read through its getter and written through its (validating)
    // setter, which C may inherit:
    //   Field::Property<BoxCollider2D>("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize)
    template <class C, class Base, class G, class P>
    requires std::is_base_of_v<Base, C>
    static Field Property(std::string name, G (Base::*getter)() const, void (Base::*setter)(P),
                          TuningMarks marks = {}) {
        return Field(std::move(name), typeid(C),
                     std::make_shared<PropertyField<C, G, P>>(static_cast<G (C::*)() const>(getter),
                                                              static_cast<void (C::*)(P)>(setter)),
                     std::move(marks));
    }

    const std::string& Name() const { return name_; }
    // Every mark, in attachment order.
    const std::vector<TuningMark>& Marks() const { return marks_.All(); }
    // The first mark, or nullptr for an unmarked field.
    const TuningMark* Mark() const { return marks_.Empty() ? nullptr : &marks_.All().front(); }
    // The class that declared the field.
    std::type_index Owner() const { return owner_; }
    const FieldAccess& Access() const { return *access_; }

    // The same field seen from the derived class T's table.
    template <class T, class Base>
    Field Rebased() const {
        auto cast = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        return Field(name_, typeid(T), std::make_shared<RebasedField>(access_, cast), marks_);
    }

private:
    Field(std::string name, std::type_index owner, std::shared_ptr<const FieldAccess> access,
          TuningMarks marks);

    std::string name_;
    std::type_index owner_;
    std::shared_ptr<const FieldAccess> access_;
    TuningMarks marks_;
};

}  // namespace tf
