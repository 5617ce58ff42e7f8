// Content forms of links: templates, assets and wired events (declared beside their types).
#include "platform/content/AssetRef.h"
#include "platform/content/ContentEvent.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/fields/ContentPath.h"
#include "platform/fields/FieldType.h"
#include "platform/fields/ValueCodec.h"

namespace tf {
namespace {

// The file's path when `value` names one inside the content folder; "" for none or an error.
std::string ReadContentFile(const ContentValue& value, std::string_view what, ContentReader& reader,
                            std::filesystem::path* located = nullptr) {
    // No file is a valid choice and reports nothing. An error returns the same empty text, so only
    // the reader's errors tell the two apart.
    if (value.IsNull() || (value.IsString() && value.AsString().empty())) {
        return {};
    }
    if (!reader.Expect(value.IsString(), value, "a path")) {
        return {};
    }
    auto found = reader.Library().Locate(value.AsString());
    if (!found) {
        reader.Fail(std::string(what) + " path \"" + value.AsString() + "\" " + found.Message());
        return {};
    }
    // Set only on success; otherwise the caller's path stays untouched.
    if (located != nullptr) {
        *located = std::move(*found);
    }
    // Returns the path as written in the content, not the located one, so writing the field again
    // gives the same text.
    return value.AsString();
}

ContentValue WritePath(const std::string& path) {
    // An empty path becomes null, which ReadContentFile reads back as no file.
    return path.empty() ? ContentValue() : ContentValue::String(path);
}

// Returns whether the listener is still usable. A missing optional part counts as usable and
// leaves `out` as it was.
bool ReadListenerPart(const ContentValue& listener, std::string_view key, bool required,
                      std::string& out, ContentReader& reader) {
    const ContentValue* part = listener.Find(key);
    if (part == nullptr) {
        if (required) {
            reader.Fail("a listener needs a \"" + std::string(key) + "\"");
        }
        return !required;
    }
    if (!part->IsString()) {
        reader.Fail("expected a string for \"" + std::string(key) + "\", got " + part->Summary());
        return false;
    }
    out = part->AsString();
    return true;
}

// Fills in the names at once but leaves the binding to a pending reference, since the target
// object may not have been read yet.
void ReadListener(const ContentValue& value, ContentEvent::Wired& wired, ContentReader& reader) {
    if (!reader.Expect(value.IsObject(), value, "{\"target\", \"method\"}")) {
        return;
    }
    bool ok = true;
    for (const auto& member : value.Members()) {
        if (member.first != "target" && member.first != "method" && member.first != "component") {
            reader.Fail("unknown field \"" + member.first + "\" in a listener");
            ok = false;
        }
    }
    // The call stands before `&& ok` so that it runs even after an earlier failure; the other way
    // round, later parts would go unchecked and their errors unreported.
    ok = ReadListenerPart(value, "target", true, wired.target, reader) && ok;
    ok = ReadListenerPart(value, "method", true, wired.method, reader) && ok;
    ok = ReadListenerPart(value, "component", false, wired.component, reader) && ok;
    // Looked at only when all parts were read, so a missing target is not reported a second time
    // as a malformed path.
    if (ok && !ContentPath::ValidObjectPath(wired.target)) {
        reader.Fail("malformed path \"" + wired.target + "\"");
        ok = false;
    }
    if (!ok) {
        return;
    }
    PendingReference pending;
    pending.want = PendingReference::Want::Listener;
    pending.path = wired.target;
    pending.componentName = wired.component;
    pending.method = wired.method;
    // Holds the entry by reference, so the entry must stay at its address until the references are
    // resolved.
    pending.assign = [&wired](const PendingReference::Target& target) {
        wired.bound = Ref<Component>(target.component);
        // Copies the method and type out of `target`, which is only lent for this call, while the
        // listener may be invoked much later.
        wired.call = [method = target.method, type = target.type](Component& component) {
            method->Invoke(type->Owner(component));
        };
    };
    reader.AddReference(std::move(pending));
}

}  // namespace

template <>
void OutOfLineCodec<TemplateRef>::Read(const ContentValue& value, TemplateRef& out,
                                       ContentReader& reader) {
    // Assigned in every case: null, "" or an error replaces the old value with an empty reference.
    out = TemplateRef(reader.Library(), ReadContentFile(value, "template", reader));
    if (!out.Empty()) {
        reader.AddLink(out.Path());
    }
}

template <>
ContentValue OutOfLineCodec<TemplateRef>::Write(const TemplateRef& value, ContentWriter&) {
    return WritePath(value.Path());
}

template <>
void OutOfLineCodec<AssetRef>::Read(const ContentValue& value, AssetRef& out,
                                    ContentReader& reader) {
    std::filesystem::path located;
    // An asset also keeps its located file, and unlike a template it is not recorded as a link.
    std::string path = ReadContentFile(value, "asset", reader, &located);
    out = AssetRef(std::move(path), std::move(located));
}

template <>
ContentValue OutOfLineCodec<AssetRef>::Write(const AssetRef& value, ContentWriter&) {
    return WritePath(value.Path());
}

template <>
void OutOfLineCodec<ContentEvent>::Read(const ContentValue& value, ContentEvent& out,
                                        ContentReader& reader) {
    auto& wired = out.WiredListeners();
    // Old listeners go first, so null or a value of the wrong kind leaves the event without any.
    wired.clear();
    if (value.IsNull() || !reader.Expect(value.IsArray(), value, "an array of listeners")) {
        return;
    }
    // Sized once: the pending listeners hold the entries' addresses.
    wired.resize(value.Items().size());
    // A listener with errors keeps its entry, unbound; the error names its index.
    for (std::size_t i = 0; i < wired.size(); ++i) {
        auto guard = reader.Scope().EnterIndex(i);
        ReadListener(value.Items()[i], wired[i], reader);
    }
}

template <>
ContentValue OutOfLineCodec<ContentEvent>::Write(const ContentEvent& value, ContentWriter&) {
    // Writes only the names. The bound component and the call are made anew when the content is
    // read, and an event without listeners becomes an empty array.
    ContentValue listeners = ContentValue::MakeArray();
    for (const ContentEvent::Wired& wired : value.WiredListeners()) {
        ContentValue listener = ContentValue::MakeObject();
        listener.Set("target", ContentValue::String(wired.target));
        // Left out when empty, which ReadListener accepts because this part is optional.
        if (!wired.component.empty()) {
            listener.Set("component", ContentValue::String(wired.component));
        }
        listener.Set("method", ContentValue::String(wired.method));
        listeners.Push(std::move(listener));
    }
    return listeners;
}

template <>
FieldType OutOfLineCodec<TemplateRef>::Type() {
    return {"template path"};
}

template <>
FieldType OutOfLineCodec<AssetRef>::Type() {
    return {"asset path"};
}

template <>
FieldType OutOfLineCodec<ContentEvent>::Type() {
    // Describes the form that ReadListener accepts; a change to its keys belongs here too.
    return {"event [{\"target\": path, \"method\": name, \"component\": type (optional)}, ...]"};
}

}  // namespace tf
