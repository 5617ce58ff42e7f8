#pragma once

namespace tf {

// What was said about a body's or collider's pose, so each problem is logged once until the
// pose is good again.
struct PoseLog {
    // Not finite: the world keeps the last good pose.
    bool broken = false;
    // Past the world's range: clamped into it.
    bool clamped = false;
};

}  // namespace tf
