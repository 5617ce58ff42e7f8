/*
 * Builds a plain-text catalogue of component types from their field tables and the values of
 * freshly made components. Main registers the game's content on an engine of its own, asks Text
 * for each type wanted and prints the joined result once. Text puts a temporary object in the
 * scene as the root for a Lister, which walks the fields recursively: each value goes through one
 * shared ContentWriter, then Form and Shown turn type and value into a line. The writer's growing
 * error list is shared by all fields, so each write must be followed by one Unwritable call.
 */
#include "app/FieldsListing.h"

#include <cstdio>
#include <memory>

#include "app/GameRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/FieldTable.h"
#include "platform/fields/RecordRegistry.h"
#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

// Writes field values against a root of its own: a default reference is null either way.
class Lister {
public:
    Lister(const ContentLibrary& library, const SceneObject& root)
        : library_(library), writer_(root, library.Components(), library.Records()) {}

    void Type(const ComponentType& type) {
        text_ += type.Name() + "\n";
        // The owner pointer handed to Fields comes from this component, so it has to stay alive
        // until the fields are written.
        const std::unique_ptr<Component> made = type.Create();
        Fields(type.Fields(), type.Owner(*made), 1);
        std::string methods;
        for (const Method& method : type.Fields().Methods()) {
            methods += (methods.empty() ? "" : ", ") + method.Name();
        }
        if (!methods.empty()) {
            text_ += "  methods: " + methods + "\n";
        }
    }

    std::string Text() && { return std::move(text_); }

private:
    // Each field of the table with its default, read from `owner`.
    void Fields(const FieldTable& table, const void* owner, int depth) {
        for (const Field& field : table.Fields()) {
            // The write finishes before One's body runs, so One finds any error of this very field
            // already in the writer's list.
            One(field, field.Access().Write(owner, writer_), depth);
        }
    }

    void One(const Field& field, const ContentValue& value, int depth) {
        const FieldType type = field.Access().Type();
        // Asked once for every field, even for a single record, where the answer goes unused: that
        // moves the count past errors from the record's own write, so its first nested field is
        // not blamed for them.
        const bool unwritable = Unwritable();
        // A single record's defaults are its fields', listed beneath it.
        const bool single = type.record != nullptr && type.arrays == 0;
        text_ += Indent(depth) + field.Name() + ": " + Form(type) +
                 (single ? "" : " = " + Shown(value)) +
                 (unwritable && !single ? " (not finite)" : "") + "\n";
        if (type.record != nullptr && type.makeRecord != nullptr) {
            // The temporary that makeRecord returns lives until the whole call ends, which keeps
            // the owner pointer valid through the recursion. An array of records gets here too, so
            // its element's fields are listed even when the array is empty.
            Fields(*type.record, type.makeRecord().get(), depth + 1);
        }
        if (type.kindsOf != nullptr && type.makeKind != nullptr) {
            for (const RecordKind* kind : library_.Records().KindsOf(*type.kindsOf)) {
                text_ += Indent(depth + 1) + "\"" + kind->Name() + "\"\n";
                Fields(kind->Fields(), type.makeKind(*kind).get(), depth + 2);
            }
        }
    }

    // "array of " for each array, then the form: the accepted names of an enum, the component
    // types of a reference.
    std::string Form(const FieldType& type) const {
        std::string form;
        for (int i = 0; i < type.arrays; ++i) {
            form += "array of ";
        }
        if (!type.names.empty()) {
            return form + Names(type.names);
        }
        if (type.component != nullptr) {
            const std::string taken =
                library_.Components().NamesTaking(type.component, type.accepts);
            return form + (taken.empty() ? "component" : taken) + " (" + type.name + ")";
        }
        return form + type.name;
    }

    // One name stands alone, two give "a" or "b", three give "a", "b" or "c"; testing for the
    // first name before the last keeps a lone name free of " or ".
    static std::string Names(const std::vector<std::string>& names) {
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += (i == 0                  ? ""
                     : i + 1 == names.size() ? " or "
                                             : ", ") +
                    ("\"" + names[i] + "\"");
        }
        return text;
    }

    // A value as content writes it, with spaces after commas and numbers in their shortest form.
    static std::string Shown(const ContentValue& value) {
        switch (value.GetKind()) {
            case ContentValue::Kind::Integer:
                return std::to_string(value.AsInteger());
            case ContentValue::Kind::Number:
                return ShortestText(value.AsNumber());
            case ContentValue::Kind::Array: {
                std::string text;
                for (const ContentValue& item : value.Items()) {
                    text += (text.empty() ? "" : ", ") + Shown(item);
                }
                return "[" + text + "]";
            }
            case ContentValue::Kind::Object: {
                std::string text;
                for (const auto& [key, item] : value.Members()) {
                    // Wrapping the key as a string value gets it quoted and escaped like any other
                    // JSON string.
                    text += (text.empty() ? "" : ", ") +
                            JsonText::WriteCompact(ContentValue::String(key)) + ": " + Shown(item);
                }
                return "{" + text + "}";
            }
            default:
                return JsonText::WriteCompact(value);
        }
    }

    // True when writing the last value met one content cannot hold (an infinite float), which
    // the writer records as an error and writes as null.
    bool Unwritable() {
        // Errors are not cleared between fields, so only growth counts: a first bad value takes
        // the size from 0 to 1 and gives true, and a good one after it leaves 1 and gives false.
        const bool met = writer_.Scope().Errors().size() > errorsSeen_;
        errorsSeen_ = writer_.Scope().Errors().size();
        return met;
    }

    static std::string Indent(int depth) {
        return std::string(static_cast<std::size_t>(depth) * 2, ' ');
    }

    const ContentLibrary& library_;
    ContentWriter writer_;
    std::size_t errorsSeen_ = 0;
    std::string text_;
};

}  // namespace

std::string FieldsListing::Text(const ContentLibrary& library, const ComponentType& type) {
    Scene& scene = library.GetEngine().GetScene();
    SceneObject& root = scene.CreateObject("Fields");
    std::string text;
    {
        // The inner block ends the lister, and with it the writer built on root, before root is
        // destroyed.
        Lister lister(library, root);
        lister.Type(type);
        text = std::move(lister).Text();
    }
    scene.Destroy(root);
    return text;
}

int FieldsListing::Main(const std::optional<std::string>& type) {
    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    const ComponentRegistry& components = library.Components();
    if (type && components.Find(*type) == nullptr) {
        std::fprintf(stderr,
                     "tunnelfall: no component type \"%s\"; tunnelfall --fields lists them all\n",
                     type->c_str());
        return 2;
    }
    std::string text;
    for (const ComponentType& known : components.Types()) {
        if (!type || known.Name() == *type) {
            // Each listing ends in a newline, so one more in front of the next leaves a blank line
            // between types.
            text += (text.empty() ? "" : "\n") + Text(library, known);
        }
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}

}  // namespace tf
