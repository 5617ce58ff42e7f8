#pragma once

#include "platform/core/Math.h"

namespace tf {

// Where a limb of two bones (hip to knee, knee to foot) ends up when its tip reaches for a
// goal, worked out in the x-y plane.
struct TwoBoneReach {
    Vec2 joint{0.0f};
    Vec2 tip{0.0f};
    // False when the goal lay beyond the limb's reach (or inside its fold): the tip stops short.
    bool reached = true;
};

class TwoBoneSolver {
public:
    TwoBoneSolver() = delete;

    // `bendSide` +1 puts the joint anticlockwise of the root-to-goal line, -1 clockwise.
    // A goal out of reach straightens the limb towards it; a goal on the root points the limb
    // along `fallback`.
    static TwoBoneReach Solve(Vec2 root, float upper, float lower, Vec2 goal, float bendSide,
                              Vec2 fallback = Vec2(0.0f, -1.0f));

    // The signed turn from `from` to `to`, radians in (-pi, pi]; anticlockwise is positive.
    // 0 when either is too short to have a direction.
    static float AngleBetween(Vec2 from, Vec2 to);
    // `v` turned anticlockwise by `angle` radians.
    static Vec2 Turned(Vec2 v, float angle);
    // The z of the cross product: positive when `b` lies anticlockwise of `a`.
    static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
};

}  // namespace tf
