#pragma once

#include <cstddef>
#include <vector>

#include "platform/fields/OutOfLineCodec.h"

namespace tf {

// One key of a response curve. Tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed float curve: cubic Hermite between neighbouring keys, constant outside them.
// Evaluate allocates nothing.
class ResponseCurve {
public:
    ResponseCurve() = default;
    // Sorts the keys by time (keys of equal time keep their order).
    explicit ResponseCurve(std::vector<Keyframe> keys);

    // Two keys joined by a straight line (both tangents the slope between them).
    static ResponseCurve Linear(float t0, float v0, float t1, float v1);
    // Two keys with zero tangents: 3p^2 - 2p^3 of the way from v0 to v1 at fraction p.
    static ResponseCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts the key after every key of a time <= its own; returns its index.
    std::size_t AddKey(Keyframe key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

    // Keys sorted by time.
    const std::vector<Keyframe>& Keys() const { return keys_; }

    // 0 with no keys; the first or last key's value before or after them. Between keys k0 and
    // k1: the Hermite cubic through their values with slopes k0.outTangent and k1.inTangent;
    // if either of those is infinite the curve steps (holds k0.value until k1).
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

// A curve field of content: {"keys": [[time, value] or [time, value, inTangent, outTangent],
// ...]}, a tangent "inf" or "-inf" for a step; unknown members are errors.
template <>
struct ValueCodec<ResponseCurve> : OutOfLineCodec<ResponseCurve> {};

}  // namespace tf
