#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tf {

// One line of text made to fit a width: drawn smaller, down to a least size, and what is still
// too wide cut short with an ellipsis. The widths come from whoever draws the text, at the size
// it will draw, so the fit holds for the pixels the text really takes.
class TextFit {
public:
    static constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

    // How wide the text is at a size, in the units of the width to fit.
    using Measure = std::function<float(std::string_view text, float size)>;

    struct Fitted {
        std::string text;
        float size = 0.0f;
    };

    // The text at `size` when it fits; else at the smallest size from `leastSize` up that fits;
    // else at the least size (or `size`, if that is smaller), cut after as many whole characters
    // as leave room for the ellipsis. Empty when not even the ellipsis fits.
    static Fitted Fit(std::string_view text, float size, float leastSize, float width,
                      const Measure& measure);

private:
    static float Shrunk(std::string_view text, float size, float leastSize, float width,
                        const Measure& measure);
    static std::string Cut(std::string_view text, float size, float width, const Measure& measure);
};

}  // namespace tf
