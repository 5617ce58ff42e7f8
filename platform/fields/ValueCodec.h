#pragma once

// How each field type is read from and written to content. Forms:
//   bool, int, float, string      JSON bool, whole number, number, string
//   enum                          its name, from the enum's name table (EnumName.h)
//   Vec2, Vec3                    [x, y], [x, y, z]
//   Quat                          Euler degrees [x, y, z] (about z, then x, then y)
//   Colour                        [r, g, b] or [r, g, b, a], each 0..1, or "#rrggbb"/"#rrggbbaa"
//   ResponseCurve                 {"keys": [[time, value, inTangent, outTangent], ...]}
//   ColourGradient                {"colours": [[time, r, g, b], ...], "alphas": [[time, a], ...],
//                                  "mode": "blend" | "fixed"}
//                                 (these two declared beside their types in platform/anim)
//   Ref<SceneObject>              a path relative to the template root: "." (or "") the root,
//                                 "Body/Head" a descendant; null for none
//   Ref<SomeComponent>            the same path, taking the first component of the field's type
//                                 there, or {"path": "Body", "component": "TypeName"}
//   Ref<EngineObject>             a path for the object, or {"path", "component"} for one of
//                                 its components
//   TemplateRef, AssetRef         a path relative to the content folder; null or "" for none
//   ContentEvent                  [{"target": "Screens/Win", "method": "Continue"}, ...]
//                                 (these three declared beside their types in platform/content)
//   std::vector<T>                an array of T; null for an empty one
//   a record (a struct with a static Fields() table)
//                                 an object of its fields by name
//   std::unique_ptr<Base>         a polymorphic record: {"type": "KindName", fields...}, the kind
//                                 registered in the RecordRegistry for Base; null for none
//   std::shared_ptr<T>            as T when T is a record, else as std::unique_ptr<T>; for
//                                 objects that a running use may keep after the field changes
// Absent fields keep the value the constructor gave them. Each codec's Type() names its form in
// these words for the listing of fields (FieldType.h).

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/ContentReader.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/EnumName.h"
#include "platform/fields/FieldType.h"
#include "platform/fields/OutOfLineCodec.h"
#include "platform/fields/RecordKind.h"

namespace tf {

class FieldTable;

// The content form of T for the listing of fields; "value" for a codec that names none.
template <class T>
FieldType CodecType() {
    if constexpr (requires { ValueCodec<T>::Type(); }) {
        return ValueCodec<T>::Type();
    } else {
        return {"value"};
    }
}

template <class R>
concept ContentRecord = requires {
    { R::Fields() } -> std::same_as<const FieldTable&>;
}
&&!std::is_base_of_v<Component, R> && std::is_default_constructible_v<R>;

// The record's fields by name; `skipKey` is left to the caller (a polymorphic record's "type").
void ReadRecord(const FieldTable& table, std::type_index type, void* owner,
                const ContentValue& value, ContentReader& reader, std::string_view skipKey = {});
// The record's fields, leaving out those equal to `defaults` (when given).
ContentValue WriteRecord(const FieldTable& table, std::type_index type, const void* owner,
                         const void* defaults, ContentWriter& writer);
// The kind a polymorphic record names with "type", or nullptr (recorded as an error).
const RecordKind* ReadRecordKind(std::type_index base, const ContentValue& value,
                                 ContentReader& reader);
const RecordKind* WrittenRecordKind(std::type_index base, std::type_index type,
                                    ContentWriter& writer);
// Shortest decimal that reads back as the same float, so 0.1f is written as 0.1.
double ShortestDouble(float value);
// The same shortest form as text, for messages.
std::string ShortestText(double value);

// The plain field types: their codecs are defined in ValueCodec.cpp, ValueCodecColour.cpp and
// ValueCodecTypes.cpp.
template <class T>
concept PlainField = (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Quat> || std::is_same_v<T, Colour>);

template <PlainField T>
struct ValueCodec<T> : OutOfLineCodec<T> {};

template <NamedEnum E>
struct ValueCodec<E> {
    static void Read(const ContentValue& value, E& out, ContentReader& reader) {
        if (!reader.Expect(value.IsString(), value, "a name")) {
            return;
        }
        std::string known;
        for (const EnumName<E>& entry : EnumNames(E{})) {
            if (entry.name == value.AsString()) {
                out = entry.value;
                return;
            }
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        }
        reader.Fail("unknown name \"" + value.AsString() + "\" (expected one of " + known + ")");
    }
    static FieldType Type() {
        FieldType type{"name"};
        for (const EnumName<E>& entry : EnumNames(E{})) {
            type.names.emplace_back(entry.name);
        }
        return type;
    }
    static ContentValue Write(const E& value, ContentWriter& writer) {
        for (const EnumName<E>& entry : EnumNames(E{})) {
            if (entry.value == value) {
                return ContentValue::String(std::string(entry.name));
            }
        }
        const auto number = static_cast<long long>(value);
        writer.Scope().Fail("value " + std::to_string(number) + " has no name");
        return ContentValue::Integer(number);
    }
};

template <class T>
requires std::is_base_of_v<EngineObject, T>
struct ValueCodec<Ref<T>> {
    static constexpr bool ObjectOnly = std::is_same_v<T, SceneObject>;
    static constexpr bool AnyObject = std::is_same_v<T, EngineObject>;

    static bool Accepts(const Component& component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return dynamic_cast<const T*>(&component) != nullptr;
        } else {
            return true;
        }
    }

    static void Read(const ContentValue& value, Ref<T>& out, ContentReader& reader) {
        out.Reset();
        auto pending = reader.ReadReference(value, !ObjectOnly);
        if (!pending) {
            return;
        }
        using Want = PendingReference::Want;
        const bool wantsObject = ObjectOnly || (AnyObject && pending->componentName.empty());
        pending->want = wantsObject ? Want::Object : Want::Component;
        pending->accepts = &Accepts;
        pending->wanted = &typeid(T);
        pending->assign = [&out](const PendingReference::Target& target) { Assign(out, target); };
        reader.AddReference(std::move(*pending));
    }

    static void Assign(Ref<T>& out, const PendingReference::Target& target) {
        if constexpr (ObjectOnly) {
            out = Ref<T>(target.object);
        } else if constexpr (AnyObject) {
            out = target.component != nullptr ? Ref<T>(target.component) : Ref<T>(target.object);
        } else {
            out = Ref<T>(dynamic_cast<T*>(target.component));
        }
    }

    static FieldType Type() {
        if constexpr (ObjectOnly) {
            return {"object path"};
        } else if constexpr (AnyObject) {
            return {"object path, or {\"path\", \"component\"} for one of its components"};
        } else if constexpr (std::is_same_v<T, Transform>) {
            return {"object path (its transform)"};
        } else {
            FieldType type{"a path, or {\"path\", \"component\"}"};
            type.component = &typeid(T);
            type.accepts = &Accepts;
            return type;
        }
    }
    static ContentValue Write(const Ref<T>& value, ContentWriter& writer) {
        T* target = value.Get();
        if constexpr (ObjectOnly) {
            return writer.ObjectReference(target);
        } else if constexpr (AnyObject) {
            if (auto* component = dynamic_cast<Component*>(target)) {
                return writer.ComponentReference(component, nullptr);
            }
            return writer.ObjectReference(dynamic_cast<SceneObject*>(target));
        } else {
            return writer.ComponentReference(target, &Accepts);
        }
    }
};

template <class T>
struct ValueCodec<std::vector<T>> {
    static void Read(const ContentValue& value, std::vector<T>& out, ContentReader& reader) {
        if (value.IsNull()) {
            out.clear();
            return;
        }
        if (!reader.Expect(value.IsArray(), value, "an array")) {
            return;
        }
        // Sized once and read in place: references wait on the elements' addresses.
        out.clear();
        out.resize(value.Items().size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            auto guard = reader.Scope().EnterIndex(i);
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                ValueCodec<bool>::Read(value.Items()[i], item, reader);
                out[i] = item;
            } else {
                ValueCodec<T>::Read(value.Items()[i], out[i], reader);
            }
        }
    }
    static FieldType Type() {
        FieldType type = CodecType<T>();
        ++type.arrays;
        return type;
    }
    static ContentValue Write(const std::vector<T>& value, ContentWriter& writer) {
        ContentValue items = ContentValue::MakeArray();
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto guard = writer.Scope().EnterIndex(i);
            items.Push(ValueCodec<T>::Write(value[i], writer));
        }
        return items;
    }
};

template <ContentRecord R>
struct ValueCodec<R> {
    static void Read(const ContentValue& value, R& out, ContentReader& reader) {
        ReadRecord(R::Fields(), typeid(R), &out, value, reader);
    }
    static FieldType Type() {
        FieldType type{"record"};
        type.record = &R::Fields();
        type.makeRecord = []() -> std::shared_ptr<void> { return std::make_shared<R>(); };
        return type;
    }
    static ContentValue Write(const R& value, ContentWriter& writer) {
        const R defaults{};
        return WriteRecord(R::Fields(), typeid(R), &value, &defaults, writer);
    }
};

template <class B>
requires std::has_virtual_destructor_v<B>
struct ValueCodec<std::unique_ptr<B>> {
    static void Read(const ContentValue& value, std::unique_ptr<B>& out, ContentReader& reader) {
        out.reset();
        if (value.IsNull()) {
            return;
        }
        const RecordKind* kind = ReadRecordKind(typeid(B), value, reader);
        if (kind == nullptr) {
            return;
        }
        void* made = kind->Create();
        out.reset(static_cast<B*>(kind->Upcast(made)));
        ReadRecord(kind->Fields(), kind->Type(), made, value, reader, "type");
    }
    static FieldType Type() {
        FieldType type{"record of a kind: {\"type\": kind, its fields}, or null"};
        type.kindsOf = &typeid(B);
        type.makeKind = [](const RecordKind& kind) {
            return std::shared_ptr<void>(
                kind.Create(), [&kind](void* made) { delete static_cast<B*>(kind.Upcast(made)); });
        };
        return type;
    }
    static ContentValue Write(const std::unique_ptr<B>& value, ContentWriter& writer) {
        return WriteObject(value.get(), writer);
    }
    static ContentValue WriteObject(B* value, ContentWriter& writer) {
        if (value == nullptr) {
            return {};
        }
        const RecordKind* kind = WrittenRecordKind(typeid(B), typeid(*value), writer);
        if (kind == nullptr) {
            return {};
        }
        const std::unique_ptr<B> defaults(static_cast<B*>(kind->Upcast(kind->Create())));
        ContentValue written = WriteRecord(kind->Fields(), kind->Type(), kind->Downcast(value),
                                           kind->Downcast(defaults.get()), writer);
        ContentValue::Object members{{"type", ContentValue::String(kind->Name())}};
        for (const auto& member : written.Members()) {
            members.push_back(member);
        }
        return ContentValue::MakeObject(std::move(members));
    }
};

template <class T>
requires ContentRecord<T> || std::has_virtual_destructor_v<T>
struct ValueCodec<std::shared_ptr<T>> {
    static void Read(const ContentValue& value, std::shared_ptr<T>& out, ContentReader& reader) {
        if constexpr (ContentRecord<T>) {
            auto made = std::make_shared<T>();
            ValueCodec<T>::Read(value, *made, reader);
            out = std::move(made);
        } else {
            std::unique_ptr<T> made;
            ValueCodec<std::unique_ptr<T>>::Read(value, made, reader);
            out = std::move(made);
        }
    }
    static FieldType Type() {
        if constexpr (ContentRecord<T>) {
            return ValueCodec<T>::Type();
        } else {
            return ValueCodec<std::unique_ptr<T>>::Type();
        }
    }
    static ContentValue Write(const std::shared_ptr<T>& value, ContentWriter& writer) {
        if constexpr (ContentRecord<T>) {
            return value ? ValueCodec<T>::Write(*value, writer) : ContentValue{};
        } else {
            return ValueCodec<std::unique_ptr<T>>::WriteObject(value.get(), writer);
        }
    }
};

}  // namespace tf
