#pragma once

#include <string>

#include "platform/content/ContentResult.h"
#include "platform/fields/TuningMark.h"
#include "platform/fields/TuningValue.h"

namespace tf {

class Preferences;

// A tuned field's entry in the preference store, under the field's name, in one form that reads
// the same under every locale: floats and sliders as floats, ints as ints, bools as the int 1 or
// 0, 3-vectors as the text "x|y|z" with a '.' decimal point. Only what a row shows and reads
// follows the player's locale.
class TuningEntry {
public:
    TuningEntry(std::string key, TuningKind kind);

    // What the store holds for the field; `current` (a value of the entry's kind) when nothing
    // is. An entry without a usable value of the kind (another type, NaN, text that is no
    // 3-vector) is an error naming the store's file and the key; reading leaves it as it is.
    // Raises PreferencesError when the store cannot be read.
    ContentResult<TuningValue> Read(const Preferences& store, const TuningValue& current) const;
    // Raises PreferencesError when the store cannot be written.
    void Write(Preferences& store, const TuningValue& value) const;

    // The entry's forms, one per type of entry; the row kinds' table picks the one of a kind,
    // and Read and Write go through it.
    ContentResult<TuningValue> ReadFloat(const Preferences& store,
                                         const TuningValue& current) const;
    ContentResult<TuningValue> ReadInt(const Preferences& store, const TuningValue& current) const;
    // Only 1 means true.
    ContentResult<TuningValue> ReadBool(const Preferences& store, const TuningValue& current) const;
    ContentResult<TuningValue> ReadVector3(const Preferences& store,
                                           const TuningValue& current) const;
    void WriteFloat(Preferences& store, const TuningValue& value) const;
    void WriteInt(Preferences& store, const TuningValue& value) const;
    void WriteBool(Preferences& store, const TuningValue& value) const;
    void WriteVector3(Preferences& store, const TuningValue& value) const;

private:
    ContentResult<TuningValue> Problem(const Preferences& store, const std::string& what) const;
    ContentResult<TuningValue> NothingOfType(const Preferences& store, const TuningValue& current,
                                             const std::string& expected) const;

    std::string key_;
    TuningKind kind_;
};

}  // namespace tf
