#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Transform;

// One leg of a rig: hip, knee and foot bones, the knee a child of the hip and the foot a child
// of the knee. Bones turn only about their z axes, so the leg bends in the picture plane; the
// rest pose is the bones' local poses when the leg is bound.
class Leg {
public:
    // Takes the bones' current local poses as the rest pose.
    void Bind(Ref<Transform> hip, Ref<Transform> knee, Ref<Transform> foot);
    // All three bones are there.
    bool Bound() const;

    // Sets the animated pose: the foot moved from its rest place by `footOffset` (in the hip's
    // parent frame, for a model facing +x), the knee bent forwards, and the foot kept level.
    // `mirror` runs from 1 (facing +x) to -1 (facing -x); between them the bends scale down,
    // as a leg seen turning.
    void Pose(Vec2 footOffset, float mirror);

    // Turns hip and knee about world z so that the foot reaches towards `goal` (world x-y) by
    // `weight` (0 leaves the pose alone, 1 reaches fully). The knee keeps the side it bends to;
    // a straight leg bends to `bendSide` (+1 anticlockwise). The foot keeps its world rotation
    // and its z.
    void Reach(Vec2 goal, float weight, float bendSide);

    Transform* Hip() const { return hip_.Get(); }
    Transform* Knee() const { return knee_.Get(); }
    Transform* Foot() const { return foot_.Get(); }

private:
    Ref<Transform> hip_;
    Ref<Transform> knee_;
    Ref<Transform> foot_;
    Vec2 hipAt_{0.0f};
    // The rest thigh and shin in the hip's parent frame.
    Vec2 thigh_{0.0f};
    Vec2 shin_{0.0f};
    Quat hipRest_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat kneeRest_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat footRest_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tf
