/*
 * Decides for Bullet's broadphase whether two objects may form a pair at all. The tests run in
 * order: both must carry a collision object, they must not share a body, at least one must move
 * under forces, and their layers, kept in user index 2, must collide.
 */
#include "platform/physics3d/internal/LayerFilter3D.h"

#include "platform/physics/LayerMatrix.h"
#include "platform/physics3d/internal/BodyState3D.h"
#include "platform/physics3d/internal/ColliderState3D.h"

namespace tf {

BodyState3D* LayerFilter3D::BodyOf(const btCollisionObject& object) {
    switch (static_cast<ObjectKind3D>(object.getUserIndex())) {
        case ObjectKind3D::Body:
            return static_cast<BodyState3D*>(object.getUserPointer());
        case ObjectKind3D::Collider:
            return static_cast<ColliderState3D*>(object.getUserPointer())->owner;
        case ObjectKind3D::None:
            break;
    }
    return nullptr;
}

// A collider with its own Bullet object is judged by its owner's body, so a trigger on a dynamic
// body counts as moving.
bool LayerFilter3D::Moves(const btCollisionObject& object) {
    const BodyState3D* body = BodyOf(object);
    return body != nullptr && body->body != nullptr && !body->body->isStaticOrKinematicObject();
}

bool LayerFilter3D::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                            btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const BodyState3D* bodyA = BodyOf(*a);
    // Two objects without a body are not treated as sharing one; the next test rejects them
    // because neither moves.
    if (bodyA != nullptr && bodyA == BodyOf(*b)) {
        return false;
    }
    if (!Moves(*a) && !Moves(*b)) {
        return false;
    }
    return layers_.Collides(a->getUserIndex2(), b->getUserIndex2());
}

}  // namespace tf
