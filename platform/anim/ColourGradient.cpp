/*
 * Samples a gradient whose colour and alpha keys are kept as two independent lists. SetKeys, which
 * the constructor also goes through, sorts both, and Sample relies on that order for its binary
 * search. Evaluate runs Sample once for each list and joins the results.
 */
#include "platform/anim/ColourGradient.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tf {

namespace {

// Stability matters for keys of equal time: the first ends the blend before that time and the last
// starts the blend after it, which makes a hard step.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Vec3 Rgb(const ColourKey& key) {
    return {key.colour.r, key.colour.g, key.colour.b};
}
float Alpha(const AlphaKey& key) {
    return key.alpha;
}

// The value of sorted, non-empty `keys` at `time`; `value(key)` reads one key's value.
template <typename Key, typename ValueOf>
auto Sample(const std::vector<Key>& keys, float time, GradientMode mode, ValueOf value) {
    const auto after = std::lower_bound(keys.begin(), keys.end(), time,
                                        [](const Key& key, float t) { return key.time < t; });
    if (after == keys.end()) {
        return value(keys.back());
    }
    // The test for the first key must come before std::prev below, which needs a key in front.
    if (mode == GradientMode::Fixed || after == keys.begin() || after->time == time) {
        return value(*after);
    }
    const Key& before = *std::prev(after);
    // Here before.time < time < after->time, so the divisor is above 0. Keys at 0.2 and 0.6
    // sampled at 0.3 give p = 0.1 / 0.4 = 0.25.
    const float p = (time - before.time) / (after->time - before.time);
    const auto from = value(before);
    return from + (value(*after) - from) * p;
}

}  // namespace

ColourGradient::ColourGradient(std::vector<ColourKey> colourKeys, std::vector<AlphaKey> alphaKeys,
                               GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colourKeys), std::move(alphaKeys));
}

void ColourGradient::SetKeys(std::vector<ColourKey> colourKeys, std::vector<AlphaKey> alphaKeys) {
    colourKeys_ = std::move(colourKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortByTime(colourKeys_);
    SortByTime(alphaKeys_);
}

Colour ColourGradient::Evaluate(float time) const {
    // Sample needs at least one key, so empty lists are answered here.
    const Vec3 rgb = colourKeys_.empty() ? Vec3(1.0f) : Sample(colourKeys_, time, mode_, Rgb);
    const float alpha = alphaKeys_.empty() ? 1.0f : Sample(alphaKeys_, time, mode_, Alpha);
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace tf
