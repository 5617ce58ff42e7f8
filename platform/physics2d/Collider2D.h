#pragma once

#include <memory>
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/Bounds2D.h"
#include "platform/physics2d/ContactPoint2D.h"

namespace tf {

class FieldTable;
class PhysicsWorld2D;
class RigidBody2D;
class ShapeSink2D;
struct ColliderPlacement2D;
struct ColliderState2D;

// The shape of a scene object in the 2D physics world. It belongs to the nearest 2D rigid body on
// its object or an ancestor, or else to a static body at its own transform. Disabled, or on an
// inactive object, it has no shapes in the world. Shape changes are rebuilt before the next
// physics step or query.
class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    // The offset and trigger flag, which every kind shares.
    static const FieldTable& Fields();

    // Centre of the shape in the object's own frame (scaled with the object).
    Vec2 Offset() const { return offset_; }
    void SetOffset(const Vec2& offset);
    // A trigger reports what enters it and stops nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // The box around the collider's shapes, in world units; empty at the object's position when
    // the collider has no shapes in the world.
    Bounds2D WorldBounds() const;
    // The body holding the collider; absent when it stands on its own static body.
    Ref<RigidBody2D> AttachedBody() const;
    // Writes the points where the collider touches solid colliders now, as of the last physics
    // step; returns how many it wrote.
    int GetContacts(std::span<ContactPoint2D> contacts) const;

    // Hands the collider's shapes, mapped through the placement, to the sink.
    virtual void BuildShapes(ShapeSink2D& sink, const ColliderPlacement2D& placement) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Call after a change of shape data.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class WorldSync2D;

    PhysicsWorld2D* world_ = nullptr;
    std::unique_ptr<ColliderState2D> state_;
    Vec2 offset_{0.0f};
    bool trigger_ = false;
};

}  // namespace tf
