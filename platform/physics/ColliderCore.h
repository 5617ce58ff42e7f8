#pragma once

#include "platform/core/Behaviour.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics/FieldCheck.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/WorldMember.h"

namespace tf {

// What a collider is in either world, whatever its shape: an offset, a trigger flag, and a shape
// that the world rebuilds before its next step or query once it changed. Switched off, it is
// taken out of the world until it is switched on again. `V` is the world's vector (Vec2, Vec3);
// the world makes this its friend for Release and ShapeChanged. Instantiated once per world, in
// its collider's source.
template <class Self, class World, class State, class V>
class ColliderCore : public WorldMember<Behaviour, Self, World, State> {
public:
    // The offset and trigger flag, which every kind shares.
    static const FieldTable& Fields() {
        static const FieldTable table = FieldTable::Of<Self>(
            Field::Property<Self>("offset", &ColliderCore::Offset, &ColliderCore::SetOffset),
            Field::Property<Self>("isTrigger", &ColliderCore::IsTrigger,
                                  &ColliderCore::SetTrigger));
        return table;
    }

    // Centre of the shape in the object's own frame (scaled with the object).
    V Offset() const { return offset_; }
    void SetOffset(const V& offset);
    // A trigger reports what enters it and stops nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    void OnEnable() override;
    void OnDisable() override;

protected:
    using WorldMember<Behaviour, Self, World, State>::WorldMember;

    // Call after a change of shape data.
    void ShapeChanged();

private:
    V offset_{0.0f};
    bool trigger_ = false;
};

template <class Self, class World, class State, class V>
void ColliderCore<Self, World, State, V>::SetOffset(const V& offset) {
    FieldCheck::Point(*this, "offset", offset, PhysicsLimits::MaxSize);
    offset_ = offset;
    ShapeChanged();
}

template <class Self, class World, class State, class V>
void ColliderCore<Self, World, State, V>::SetTrigger(bool trigger) {
    trigger_ = trigger;
    ShapeChanged();
}

template <class Self, class World, class State, class V>
void ColliderCore<Self, World, State, V>::ShapeChanged() {
    this->state_->dirty = true;
    if (this->world_ != nullptr) {
        this->world_->ShapeChanged();
    }
}

template <class Self, class World, class State, class V>
void ColliderCore<Self, World, State, V>::OnEnable() {
    ShapeChanged();
}

template <class Self, class World, class State, class V>
void ColliderCore<Self, World, State, V>::OnDisable() {
    if (this->world_ != nullptr) {
        this->world_->Release(*this->state_);
    }
}

}  // namespace tf
