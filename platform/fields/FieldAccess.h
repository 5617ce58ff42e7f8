#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/fields/ContentReader.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/ContentWriter.h"
#include "platform/fields/FieldEntryError.h"
#include "platform/fields/TuningMark.h"
#include "platform/fields/TuningValue.h"
#include "platform/fields/ValueCodec.h"

namespace tf {

// Reads, writes and tunes one field of a record. The owner pointer points at the class that
// declared the field.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void Read(void* owner, const ContentValue& value, ContentReader& reader) const = 0;
    virtual ContentValue Write(const void* owner, ContentWriter& writer) const = 0;
    // The value when the field is a bool, int, float or Vec3.
    virtual std::optional<TuningValue> Get(const void* owner) const = 0;
    // False when the value is not of the field's kind.
    virtual bool Set(void* owner, const TuningValue& value) const = 0;
    // The tuning kinds the field's type can take (Plain for a type the panel cannot tune).
    virtual bool Takes(TuningKind kind) const = 0;
    // What the field holds, in content's words.
    virtual FieldType Type() const = 0;
};

// The types the tuning panel can show and edit.
template <class T>
inline constexpr bool IsTunable = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                  std::is_same_v<T, float> || std::is_same_v<T, Vec3>;

// Whether a field of type T can carry a tuning mark of the kind.
template <class T>
constexpr bool TakesTuningKind(TuningKind kind) {
    switch (kind) {
        case TuningKind::Plain:
            return true;
        case TuningKind::Float:
        case TuningKind::SliderFloat:
            return std::is_same_v<T, float>;
        case TuningKind::Int:
            return std::is_same_v<T, int>;
        case TuningKind::Bool:
            return std::is_same_v<T, bool>;
        case TuningKind::Vector3:
            return std::is_same_v<T, Vec3>;
    }
    return false;
}

// What a field of value type V does the same however it is held: writing, tuning and naming
// its form. `Derived` supplies Value(owner), the value now, and Assign(owner, value).
template <class Derived, class V>
class TypedFieldAccess : public FieldAccess {
public:
    ContentValue Write(const void* owner, ContentWriter& writer) const override {
        return ValueCodec<V>::Write(Self().Value(owner), writer);
    }
    std::optional<TuningValue> Get(const void* owner) const override {
        if constexpr (IsTunable<V>) {
            return TuningValue(Self().Value(owner));
        } else {
            return std::nullopt;
        }
    }
    bool Set(void* owner, const TuningValue& value) const override {
        if constexpr (IsTunable<V>) {
            if (const V* typed = std::get_if<V>(&value)) {
                Self().Assign(owner, *typed);
                return true;
            }
        }
        return false;
    }
    bool Takes(TuningKind kind) const override { return TakesTuningKind<V>(kind); }
    FieldType Type() const override { return CodecType<V>(); }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// The FieldAccess of member `M C::*`, made by Field's constructor.
template <class C, class M>
class MemberField final : public TypedFieldAccess<MemberField<C, M>, M> {
public:
    explicit MemberField(M C::*member) : member_(member) {}

    void Read(void* owner, const ContentValue& value, ContentReader& reader) const override {
        ValueCodec<M>::Read(value, static_cast<C*>(owner)->*member_, reader);
    }
    const M& Value(const void* owner) const { return static_cast<const C*>(owner)->*member_; }
    void Assign(void* owner, const M& value) const { static_cast<C*>(owner)->*member_ = value; }

private:
    M C::*member_;
};

// The FieldAccess of a property: a getter and a validating setter, as engine components expose
// them. A setter that refuses a value is a content error naming the field, or the entry of a list
// when it throws a FieldEntryError.
template <class C, class G, class P>
class PropertyField final
    : public TypedFieldAccess<PropertyField<C, G, P>, std::remove_cvref_t<G>> {
public:
    using V = std::remove_cvref_t<G>;
    using Getter = G (C::*)() const;
    using Setter = void (C::*)(P);
    static_assert(std::is_same_v<V, std::remove_cvref_t<P>>,
                  "a property's getter and setter must agree on its type");
    PropertyField(Getter getter, Setter setter) : getter_(getter), setter_(setter) {}

    void Read(void* owner, const ContentValue& value, ContentReader& reader) const override {
        V read = (static_cast<const C*>(owner)->*getter_)();
        const std::size_t errors = reader.Scope().Errors().size();
        ValueCodec<V>::Read(value, read, reader);
        // A value that did not read is not handed on: its own error says what is wrong, and
        // the setter would only refuse what is left of it.
        if (reader.Scope().Errors().size() != errors) {
            return;
        }
        try {
            (static_cast<C*>(owner)->*setter_)(read);
        } catch (const FieldEntryError& error) {
            auto entry = reader.Scope().EnterIndex(error.Index());
            reader.Fail(error.what());
        } catch (const std::exception& error) {
            reader.Fail(error.what());
        }
    }
    G Value(const void* owner) const { return (static_cast<const C*>(owner)->*getter_)(); }
    void Assign(void* owner, const V& value) const { (static_cast<C*>(owner)->*setter_)(value); }

private:
    Getter getter_;
    Setter setter_;
};

// A base class's field seen from a derived class's table: converts the owner pointer first.
class RebasedField final : public FieldAccess {
public:
    using Cast = void* (*)(void*);
    RebasedField(std::shared_ptr<const FieldAccess> inner, Cast cast)
        : inner_(std::move(inner)), cast_(cast) {}

    void Read(void* owner, const ContentValue& value, ContentReader& reader) const override {
        inner_->Read(cast_(owner), value, reader);
    }
    ContentValue Write(const void* owner, ContentWriter& writer) const override {
        return inner_->Write(cast_(const_cast<void*>(owner)), writer);
    }
    std::optional<TuningValue> Get(const void* owner) const override {
        return inner_->Get(cast_(const_cast<void*>(owner)));
    }
    bool Set(void* owner, const TuningValue& value) const override {
        return inner_->Set(cast_(owner), value);
    }
    bool Takes(TuningKind kind) const override { return inner_->Takes(kind); }
    FieldType Type() const override { return inner_->Type(); }

private:
    std::shared_ptr<const FieldAccess> inner_;
    Cast cast_;
};

}  // namespace tf
