#pragma once

#include <btBulletDynamicsCommon.h>

namespace tf {

class LayerMatrix;
struct BodyState3D;

// Bullet's pair filter: the 3D layer collision matrix, no pairs within one body, and none
// between two parties that cannot move under forces.
class LayerFilter3D final : public btOverlapFilterCallback {
public:
    explicit LayerFilter3D(const LayerMatrix& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;

    // The body an object belongs to, or nullptr.
    static BodyState3D* BodyOf(const btCollisionObject& object);
    // Whether the object moves under forces: a dynamic body or something that follows one.
    static bool Moves(const btCollisionObject& object);

private:
    const LayerMatrix& layers_;
};

}  // namespace tf
