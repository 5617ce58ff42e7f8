#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class PolygonIntersection;

// A tunnel dug before play: on its first frame it cuts the shapes of its colliders (its own and
// those of its active descendants) out of the ground, rebuilds the ground once and, unless told
// otherwise, removes itself.
class Hole final : public Behaviour {
public:
    static const FieldTable& Fields();

    // The ground to cut; found on the first frame when not set.
    Ref<PolygonIntersection> polygonIntersection;
    // Sides of the polygons cut for circle colliders and capsule ends.
    int circleSides = 30;
    bool destroyOnFinish = true;

    void Start() override;

private:
    PolygonIntersection& FindGround();
};

}  // namespace tf
