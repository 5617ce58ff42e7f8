/*
 * Evaluates a keyframed curve by finding the two keys around a time and blending them with the
 * cubic Hermite weights. The constructor sorts the keys and AddKey inserts in order, so the binary
 * searches can rely on sorted times.
 */
#include "platform/anim/ResponseCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace tf {

namespace {

bool EarlierTime(float time, const Keyframe& key) {
    return time < key.time;
}

}  // namespace

ResponseCurve::ResponseCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

ResponseCurve ResponseCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time would divide by zero, so they get slope 0. From (0, 1) to (2, 5) the
    // slope is 2.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return ResponseCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

ResponseCurve ResponseCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return ResponseCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

std::size_t ResponseCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, EarlierTime);
    return static_cast<std::size_t>(std::distance(keys_.begin(), keys_.insert(at, key)));
}

float ResponseCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Written negated so that a NaN time also ends here. Past this point a key lies before the
    // time, as std::prev below needs.
    if (!(time > keys_.front().time)) {
        return keys_.front().value;
    }
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, EarlierTime);
    if (next == keys_.end()) {
        return keys_.back().value;
    }
    const Keyframe& k0 = *std::prev(next);
    const Keyframe& k1 = *next;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    // upper_bound picks a key strictly later than the time, so span is above 0 even where keys
    // share a time.
    const float span = k1.time - k0.time;
    const float p = (time - k0.time) / span;
    const float p2 = p * p;
    const float p3 = p2 * p;
    const float h00 = 2.0f * p3 - 3.0f * p2 + 1.0f;
    const float h10 = p3 - 2.0f * p2 + p;
    const float h01 = -2.0f * p3 + 3.0f * p2;
    const float h11 = p3 - p2;
    // Tangents are slopes per unit of time while p runs from 0 to 1, hence the factor span. At p =
    // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the mean of the two
    // values.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace tf
