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
    // Sides of the polygons cut for circle colliders and capsule ends, from MinCircleSides to
    // MaxCircleSides: a huge count would cut millions of points into the ground.
    static constexpr int MinCircleSides = 3;
    static constexpr int MaxCircleSides = 1024;
    int CircleSides() const { return circleSides_; }
    // Throws std::out_of_range outside the bounds; content loading reports it with its place.
    void SetCircleSides(int sides);
    bool destroyOnFinish = true;

    void Start() override;

private:
    PolygonIntersection& FindGround();

    int circleSides_ = 30;
};

}  // namespace tf
