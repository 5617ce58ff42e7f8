#pragma once

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/fields/Field.h"
#include "platform/fields/Method.h"

namespace tf {

// The fields of a component or record class in declaration order, and the methods content can
// wire. One constant table beside each class:
//   const FieldTable& GameplayManager::Fields() {
//       static const FieldTable table = FieldTable::Of<GameplayManager>(
//           Field("digRadius", &GameplayManager::digRadius, TuningMark::Float("Dig radius")),
//           Field("levels", &GameplayManager::levels));
//       return table;
//   }
// A derived class extends its base's table: FieldTable::Extend<WinScreen, ScreenController>(
//   Method("OnContinueButtonClicked", &WinScreen::OnContinueButtonClicked)).
// Entries must belong to the class itself (base entries come from the base's table), and
// names must not repeat; a table breaking either throws std::logic_error when built.
class FieldTable {
public:
    template <class T, class... Entries>
    static FieldTable Of(Entries&&... entries) {
        FieldTable table(typeid(T));
        (table.Add(std::forward<Entries>(entries)), ...);
        return table;
    }

    // The base's fields and methods first, then the class's own.
    template <class T, class Base, class... Entries>
    requires std::is_base_of_v<Base, T>
    static FieldTable Extend(Entries&&... entries) {
        const FieldTable& base = Base::Fields();
        FieldTable table(typeid(T));
        for (const Field& field : base.fields_) {
            table.Add(field.Rebased<T, Base>());
        }
        for (const Method& method : base.methods_) {
            table.Add(method.Rebased<T, Base>());
        }
        (table.Add(std::forward<Entries>(entries)), ...);
        return table;
    }

    // The class the table describes; owner pointers given to its entries point at one.
    std::type_index Owner() const { return owner_; }
    const std::vector<Field>& Fields() const { return fields_; }
    const std::vector<Method>& Methods() const { return methods_; }
    const Field* FindField(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

private:
    explicit FieldTable(std::type_index owner) : owner_(owner) {}
    void Add(Field field);
    void Add(Method method);
    bool Taken(std::string_view name) const;

    std::type_index owner_;
    std::vector<Field> fields_;
    std::vector<Method> methods_;
};

}  // namespace tf
