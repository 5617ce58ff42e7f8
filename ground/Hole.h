#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class PolygonIntersection;

// A tunnel dug before play: on its first frame it cuts the shapes of its colliders (its own and
// those of its active descendants) out of the ground, rebuilds the ground once and, unless told
// otherwise, removes itself. Holes that start with their ground are cut by the ground on its own
// first frame instead, all before its one rebuild.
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

    // The ground to cut, found and kept as the first frame would find it; null when there is none.
    PolygonIntersection* Ground();
    // Whether the hole is still to cut: alive, active and enabled, not started and not cut yet.
    bool Pending() const;
    // Cuts the colliders out of the ground, once, and removes the hole when told to; leaves the
    // rebuild to the caller.
    void CutInto(PolygonIntersection& ground);

    void Start() override;

private:
    PolygonIntersection& FindGround();

    int circleSides_ = 30;
    bool cut_ = false;
};

}  // namespace tf
