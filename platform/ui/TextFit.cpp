#include "platform/ui/TextFit.h"

#include <algorithm>

#include "platform/ui/Utf8Text.h"

namespace tf {
namespace {

// Glyph sizes snap to whole pixels, so a size scaled by the missing width may still be a little
// too wide; a few smaller tries settle it.
constexpr int ShrinkTries = 8;
constexpr float ShrinkStep = 0.96f;

std::string WithEllipsis(std::string_view kept) {
    while (!kept.empty() && kept.back() == ' ') {
        kept.remove_suffix(1);
    }
    return std::string(kept) + std::string(TextFit::Ellipsis);
}

}  // namespace

TextFit::Fitted TextFit::Fit(std::string_view text, float size, float leastSize, float width,
                             const Measure& measure) {
    if (text.empty() || measure(text, size) <= width) {
        return Fitted{std::string(text), size};
    }
    const float least = std::min(leastSize, size);
    const float shrunk = Shrunk(text, size, least, width, measure);
    if (shrunk > 0.0f) {
        return Fitted{std::string(text), shrunk};
    }
    return Fitted{Cut(text, least, width, measure), least};
}

// The size that fits, or 0 when none from the least size up does.
float TextFit::Shrunk(std::string_view text, float size, float leastSize, float width,
                      const Measure& measure) {
    float tried = size;
    for (int i = 0; i < ShrinkTries && tried > leastSize; ++i) {
        const float wide = measure(text, tried);
        if (wide <= width) {
            return tried;
        }
        const float scaled = wide > 0.0f ? tried * width / wide : tried;
        tried = std::max(leastSize, std::min(scaled, tried * ShrinkStep));
    }
    return measure(text, leastSize) <= width ? leastSize : 0.0f;
}

// The most whole characters that fit with the ellipsis, found by halving: a longer start of the
// text is never narrower.
std::string TextFit::Cut(std::string_view text, float size, float width, const Measure& measure) {
    std::size_t fits = 0;
    std::size_t tooMany = Utf8Text::Length(text);
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (measure(WithEllipsis(Utf8Text::Prefix(text, middle)), size) <= width) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    const std::string cut = WithEllipsis(Utf8Text::Prefix(text, fits));
    return measure(cut, size) <= width ? cut : std::string();
}

}  // namespace tf
