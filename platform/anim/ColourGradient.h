#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/fields/OutOfLineCodec.h"

namespace tf {

// A colour key: only the colour's r, g and b count; alpha comes from the alpha keys.
struct ColourKey {
    Colour colour;
    float time = 0.0f;
};

struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // linear between the neighbouring keys
    Fixed,  // steps: the first key at or after the time
};

// A colour gradient over time (positions 0 to 1 by habit, any range works). Colour and alpha
// keys are evaluated separately; outside its keys each part holds its first or last key. With
// no colour keys the colour is white, with no alpha keys alpha is 1. Evaluate allocates nothing.
class ColourGradient {
public:
    ColourGradient() = default;
    // Sorts both key lists by time (keys of equal time keep their order).
    ColourGradient(std::vector<ColourKey> colourKeys, std::vector<AlphaKey> alphaKeys,
                   GradientMode mode = GradientMode::Blend);

    void SetKeys(std::vector<ColourKey> colourKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColourKey>& ColourKeys() const { return colourKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }

    GradientMode Mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    Colour Evaluate(float time) const;

private:
    std::vector<ColourKey> colourKeys_;
    std::vector<AlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

// A gradient field of content: {"colours": [[time, r, g, b], ...], "alphas": [[time, a], ...],
// "mode": "blend" or "fixed"}, each part optional; unknown members are errors.
template <>
struct ValueCodec<ColourGradient> : OutOfLineCodec<ColourGradient> {};

}  // namespace tf
