/*
 * Holds what the rows share: the title field, the step of Init that shows the name, and the check
 * that a start value is of the row's kind. Derived rows extend this field table and call this Init
 * first.
 */
#include "tuning/PropertyValueBase.h"

#include <stdexcept>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Label.h"

namespace tf {

const FieldTable& PropertyValueBase::Fields() {
    static const FieldTable table =
        FieldTable::Of<PropertyValueBase>(Field("title", &PropertyValueBase::title));
    return table;
}

void PropertyValueBase::Init(const std::string& propertyName, ValueChange onValueChange,
                             const TuningValue& initialValue, const TuningMark& attribute) {
    (void)onValueChange;
    (void)initialValue;
    (void)attribute;
    if (title.Present()) {
        title->text = propertyName;
    }
}

// The kind must match exactly, with no conversion: an int 7 asked for as a float throws.
template <class T>
T PropertyValueBase::Expect(const TuningValue& value) const {
    if (const T* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    throw std::invalid_argument(Where() + ": the start value is of another kind than the row");
}

// The template's body is visible only in this file, so a row of a new kind needs its own line here
// to link.
template bool PropertyValueBase::Expect<bool>(const TuningValue&) const;
template int PropertyValueBase::Expect<int>(const TuningValue&) const;
template float PropertyValueBase::Expect<float>(const TuningValue&) const;
template Vec3 PropertyValueBase::Expect<Vec3>(const TuningValue&) const;

}  // namespace tf
