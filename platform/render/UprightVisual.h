#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class Transform;

// Keeps what the renderers on its object draw upright and facing the camera, however the object
// and its parents turn out of the picture plane: a mover turned about y to face where it goes
// would otherwise show its flat drawing edge-on or mirrored. The drawing keeps the object's
// place, size and every roll in the picture plane (the turn its 2D body takes), and drops the
// rest of each rotation up the parent chain, so a visual child hangs off its parent where the
// parent's colliders do. Put it on the visual child of a turning object, or on the object itself.
class UprightVisual final : public Behaviour {
public:
    // The matrix a renderer draws with: its object's local-to-world matrix, or the upright one
    // when the object carries an enabled UprightVisual. viewRotation: the camera's rotation.
    static Mat4 DrawingMatrix(const Component& renderer, const Quat& viewRotation);
    // The upright local-to-world matrix of a transform: every rotation of the chain reduced to
    // its roll in the x-y plane, then turned to face a camera of that rotation.
    static Mat4 UprightMatrix(const Transform& transform, const Quat& viewRotation);
};

}  // namespace tf
