#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/fields/TuningMark.h"
#include "platform/fields/TuningValue.h"

namespace tf {

class FieldTable;
class Label;

// One row of the tuning panel: a label with the row's name and a control showing a value of
// one kind. It reports every edit the player makes through the callback Init gives it, and knows
// nothing of fields or the preference store.
class PropertyValueBase : public Behaviour {
public:
    using ValueChange = std::function<void(const TuningValue& value)>;

    static const FieldTable& Fields();

    // Shows the row's name.
    Ref<Label> title;

    // Once, right after the panel makes the row: shows the name and the start value (a value of
    // the row's own kind), then connects the control, so showing the start value reports
    // nothing. The base only sets the title.
    virtual void Init(const std::string& propertyName, ValueChange onValueChange,
                      const TuningValue& initialValue, const TuningMark& attribute);

protected:
    // The value as the row's kind; throws std::invalid_argument naming the row for another kind.
    template <class T>
    T Expect(const TuningValue& value) const;
};

}  // namespace tf
