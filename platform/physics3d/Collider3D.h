#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class PhysicsWorld3D;
class RigidBody3D;
class ShapeSink3D;
struct ColliderState3D;

// The shape of a scene object in the 3D physics world. A solid collider belongs to the nearest
// 3D rigid body on its object or an ancestor; a trigger, a triangle mesh, or a collider with no
// body stands in the world on its own, following its object. Disabled, or on an inactive object,
// it is not in the world. Shape changes are rebuilt before the next physics step or query.
class Collider3D : public Behaviour {
public:
    Collider3D();
    ~Collider3D() override;

    // The offset and trigger flag, which every kind shares.
    static const FieldTable& Fields();

    // Centre of the shape in the object's own frame (scaled with the object).
    Vec3 Offset() const { return offset_; }
    void SetOffset(const Vec3& offset);
    // A trigger reports what enters it and stops nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // The body holding the collider; absent when it stands on its own.
    Ref<RigidBody3D> AttachedBody() const;

    // Hands the collider's shape, in its own frame scaled by `scale`, to the sink.
    virtual void BuildShape(ShapeSink3D& sink, const Vec3& scale) const = 0;
    // Whether the shape is a triangle mesh, which only stands still or follows a body.
    virtual bool IsMesh() const { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Call after a change of shape data.
    void ShapeChanged();

private:
    friend class PhysicsWorld3D;
    friend class WorldSync3D;

    PhysicsWorld3D* world_ = nullptr;
    std::unique_ptr<ColliderState3D> state_;
    Vec3 offset_{0.0f};
    bool trigger_ = false;
};

}  // namespace tf
