/*
 * Moves one tuned value between memory and the preference store, in a form picked by its kind.
 * Read and Write take a member function pointer from the row kinds' table and call it on this
 * object, so no switch over kinds is needed here. The readers start with a typed find and leave an
 * empty result to NothingOfType, which tells a missing key from an entry of another type. The
 * writers unpack with std::get, which throws when the value is not of the entry's type.
 */
#include "tuning/TuningEntry.h"

#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "platform/core/LogText.h"
#include "platform/store/Preferences.h"
#include "tuning/RowKind.h"
#include "tuning/TuningText.h"

namespace tf {

TuningEntry::TuningEntry(std::string key, TuningKind kind) : key_(std::move(key)), kind_(kind) {}

ContentResult<TuningValue> TuningEntry::Read(const Preferences& store,
                                             const TuningValue& current) const {
    const RowKind::Load load = RowKind::Of(kind_).load;
    // A kind without a loader reads as if nothing were stored; Write likewise does nothing for a
    // kind without a store function.
    if (load == nullptr) {
        return current;
    }
    return (this->*load)(store, current);
}

void TuningEntry::Write(Preferences& store, const TuningValue& value) const {
    if (const RowKind::Store write = RowKind::Of(kind_).store) {
        (this->*write)(store, value);
    }
}

ContentResult<TuningValue> TuningEntry::ReadFloat(const Preferences& store,
                                                  const TuningValue& current) const {
    const std::optional<float> value = store.FindFloat(key_);
    if (!value) {
        return NothingOfType(store, current, "a float");
    }
    // The store can hold a NaN or an infinity as a true float, so finding one is not enough; it is
    // stopped here before it reaches the field.
    if (!std::isfinite(*value)) {
        return Problem(
            store, "is " + LogText::Number(static_cast<double>(*value)) + ", not a finite float");
    }
    return TuningValue(*value);
}

ContentResult<TuningValue> TuningEntry::ReadInt(const Preferences& store,
                                                const TuningValue& current) const {
    const std::optional<int> value = store.FindInt(key_);
    if (!value) {
        return NothingOfType(store, current, "an int");
    }
    return TuningValue(*value);
}

// The int entry, true only when it is 1; nothing stored leaves the field's own value.
ContentResult<TuningValue> TuningEntry::ReadBool(const Preferences& store,
                                                 const TuningValue& current) const {
    ContentResult<TuningValue> stored = ReadInt(store, current);
    // With nothing stored, ReadInt hands back `current`, which is a bool here, so get_if gives
    // null and the value passes through untouched, as an error does. A stored 1 becomes true; 0, 2
    // and -1 become false.
    if (const int* value = stored ? std::get_if<int>(&stored.Value()) : nullptr) {
        return TuningValue(*value == 1);
    }
    return stored;
}

ContentResult<TuningValue> TuningEntry::ReadVector3(const Preferences& store,
                                                    const TuningValue& current) const {
    const std::optional<std::string> text = store.FindString(key_);
    if (!text) {
        return NothingOfType(store, current, "text");
    }
    // The field's own value stays exact: its text holds only seven digits.
    if (*text == TuningText::SerializeVector3(std::get<Vec3>(current))) {
        // For example, an x of 0.12345679 is stored as 0.1234568; parsing that back would shift
        // the field slightly on each load although nobody edited it.
        return current;
    }
    const ContentResult<Vec3> vector = TuningText::DeserializeVector3(*text);
    if (!vector) {
        return Problem(store, "is not a 3-vector: " + vector.Errors().front().message);
    }
    return TuningValue(vector.Value());
}

void TuningEntry::WriteFloat(Preferences& store, const TuningValue& value) const {
    store.SetFloat(key_, std::get<float>(value));
}

void TuningEntry::WriteInt(Preferences& store, const TuningValue& value) const {
    store.SetInt(key_, std::get<int>(value));
}

void TuningEntry::WriteBool(Preferences& store, const TuningValue& value) const {
    store.SetInt(key_, std::get<bool>(value) ? 1 : 0);
}

void TuningEntry::WriteVector3(Preferences& store, const TuningValue& value) const {
    store.SetString(key_, TuningText::SerializeVector3(std::get<Vec3>(value)));
}

ContentResult<TuningValue> TuningEntry::Problem(const Preferences& store,
                                                const std::string& what) const {
    ContentError error;
    // Only the file, key and message are known here; UIConfigurator::Load adds the object path and
    // component before it logs the error.
    error.file = store.File().string();
    error.field = key_;
    error.message = "the stored value under \"" + LogText::Escaped(key_) + "\" " + what;
    return error;
}

// Nothing under the key is no problem: the field keeps its own value. A value of another type
// is one.
ContentResult<TuningValue> TuningEntry::NothingOfType(const Preferences& store,
                                                      const TuningValue& current,
                                                      const std::string& expected) const {
    if (!store.Has(key_)) {
        return current;
    }
    return Problem(store, "is not " + expected);
}

}  // namespace tf
