/*
 * Carries a value from a row into a component's field and on into the preference store. Hand does
 * the first half and turns both a false return and an exception into a failed Result, so Change
 * has a single failure to test before it writes.
 */
#include "tuning/TunedField.h"

#include <exception>

#include "flow/Persistence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/Field.h"
#include "platform/store/Preferences.h"
#include "tuning/TuningEntry.h"

namespace tf {

// The Field is kept by pointer, so it has to outlive this object and the copies that row callbacks
// hold.
TunedField::TunedField(Component& owner, const ComponentView& view, const Field& field,
                       TuningKind kind)
    : owner_(owner), view_(view), field_(&field), kind_(kind), where_(owner.Where(field.Name())) {}

Result<void> TunedField::Hand(const TuningValue& value) const {
    try {
        if (!view_.Set(*field_, value)) {
            return Problem{.message = "the value is of another kind than the field"};
        }
    } catch (const std::exception& error) {
        return Problem{.message = error.what()};
    }
    return {};
}

void TunedField::Change(const TuningValue& value) const {
    if (!owner_.Present()) {
        return;
    }
    if (const Result<void> handed = Hand(value); !handed) {
        Log::Warning("UIConfigurator: " + where_ + ": " + handed.Message() +
                     "; the value is not used or stored");
        return;
    }
    Preferences* store = Persistence::Store(owner_->GetEngine());
    // Without a store the edit still stands, since the field took it above.
    if (store == nullptr) {
        return;
    }
    const std::string& key = field_->Name();
    try {
        // The kind picks the stored form, so it has to match the type of the value.
        TuningEntry(key, kind_).Write(*store, value);
    } catch (const PreferencesError& error) {
        Log::Error("UIConfigurator: " + where_ + ": the value is in use but not stored under \"" +
                   key + "\": " + error.what());
    }
}

}  // namespace tf
