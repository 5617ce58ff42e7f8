/*
 * Places the joint and tip of a two-bone limb reaching for a goal. Solve limits the goal's
 * distance to the span the bones allow, gets the angle at the root from the law of cosines, and
 * turns the goal direction by that angle to find the joint.
 */
#include "platform/anim/TwoBoneSolver.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

constexpr float Tiny = 1e-6f;

// Tries v, then the fallback, then straight down, so the result has unit length and no near-zero
// length is divided by.
Vec2 UnitOr(Vec2 v, Vec2 fallback) {
    const float length = glm::length(v);
    if (length > Tiny) {
        return v / length;
    }
    const float fallbackLength = glm::length(fallback);
    return fallbackLength > Tiny ? fallback / fallbackLength : Vec2(0.0f, -1.0f);
}

}  // namespace

TwoBoneReach TwoBoneSolver::Solve(Vec2 root, float upper, float lower, Vec2 goal, float bendSide,
                                  Vec2 fallback) {
    upper = std::abs(upper);
    lower = std::abs(lower);
    const Vec2 towards = goal - root;
    const Vec2 direction = UnitOr(towards, fallback);
    const float wanted = glm::length(towards);
    const float shortest = std::abs(upper - lower);
    const float longest = upper + lower;
    const float reach = std::clamp(wanted, shortest, longest);

    TwoBoneReach result;
    result.reached = wanted >= shortest - Tiny && wanted <= longest + Tiny;
    result.tip = root + direction * reach;
    if (upper <= Tiny || reach <= Tiny) {
        // No thigh, or a limb folded onto its root: the joint stays on the root's line.
        result.joint = root + direction * upper;
        return result;
    }
    // Law of cosines for the angle at the root between the goal line and the upper bone.
    const float cosine = (upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach);
    // Rounding can push the cosine just past 1, where acos yields NaN.
    const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const float side = bendSide < 0.0f ? -1.0f : 1.0f;
    result.joint = root + Turned(direction, side * angle) * upper;
    return result;
}

float TwoBoneSolver::AngleBetween(Vec2 from, Vec2 to) {
    if (glm::length(from) <= Tiny || glm::length(to) <= Tiny) {
        return 0.0f;
    }
    return std::atan2(Cross(from, to), glm::dot(from, to));
}

Vec2 TwoBoneSolver::Turned(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace tf
