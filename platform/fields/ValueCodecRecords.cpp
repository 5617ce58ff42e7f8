// Content forms of records and of polymorphic records (declared in ValueCodec.h).
#include <stdexcept>
#include <string>

#include "platform/fields/FieldTable.h"
#include "platform/fields/RecordRegistry.h"
#include "platform/fields/ValueCodec.h"

namespace tf {

// Goes by the members of the content, not by the table: a field the content does not mention is
// not touched, and the owner keeps what it held there. The member named skipKey is passed over
// before the lookup, so it need not be a field.
void ReadRecord(const FieldTable& table, std::type_index type, void* owner,
                const ContentValue& value, ContentReader& reader, std::string_view skipKey) {
    // The owner comes as a void pointer, so this comparison is what ties it to the table whose
    // fields read into it.
    if (table.Owner() != type) {
        throw std::logic_error("a record type needs a field table of its own");
    }
    if (!reader.Expect(value.IsObject(), value, "an object")) {
        return;
    }
    for (const auto& [key, item] : value.Members()) {
        if (key == skipKey) {
            continue;
        }
        const Field* field = table.FindField(key);
        if (field == nullptr) {
            reader.Fail("unknown field \"" + key + "\"");
            continue;
        }
        // The guard lives to the end of the loop body, so the field is read with its key entered
        // in the scope.
        auto guard = reader.Scope().EnterField(key);
        field->Access().Read(owner, item, reader);
    }
}

// Leaves out each field whose content form equals that of the same field in defaults: if both
// write 5, the key is absent. The content forms are compared, not the members themselves. Defaults
// must point to the same record type as owner, since the same accessors read both; when it is
// null, every field is written.
ContentValue WriteRecord(const FieldTable& table, std::type_index type, const void* owner,
                         const void* defaults, ContentWriter& writer) {
    if (table.Owner() != type) {
        throw std::logic_error("a record type needs a field table of its own");
    }
    ContentValue written = ContentValue::MakeObject();
    for (const Field& field : table.Fields()) {
        auto guard = writer.Scope().EnterField(field.Name());
        ContentValue value = field.Access().Write(owner, writer);
        if (defaults == nullptr || !(value == field.Access().Write(defaults, writer))) {
            written.Set(field.Name(), std::move(value));
        }
    }
    return written;
}

// Returns null when the value is no object, has no string under "type", or names a kind not found
// for this base, so the caller must test the result before using it.
const RecordKind* ReadRecordKind(std::type_index base, const ContentValue& value,
                                 ContentReader& reader) {
    if (!reader.Expect(value.IsObject(), value, "an object")) {
        return nullptr;
    }
    const ContentValue* name = value.Find("type");
    if (name == nullptr || !name->IsString()) {
        reader.Fail("a record here needs a \"type\" (one of " + reader.Records().NamesFor(base) +
                    ")");
        return nullptr;
    }
    const RecordKind* kind = reader.Records().Find(base, name->AsString());
    if (kind == nullptr) {
        reader.Fail("unknown record type \"" + name->AsString() + "\" (expected one of " +
                    reader.Records().NamesFor(base) + ")");
    }
    return kind;
}

const RecordKind* WrittenRecordKind(std::type_index base, std::type_index type,
                                    ContentWriter& writer) {
    const RecordKind* kind = writer.Records().FindType(type);
    // The lookup goes by type alone, so a kind registered under another base is refused here as
    // well.
    if (kind == nullptr || kind->Base() != base) {
        writer.Scope().Fail(std::string("record type ") + type.name() + " is not registered");
        return nullptr;
    }
    return kind;
}

}  // namespace tf
