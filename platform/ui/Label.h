#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UIElement.h"

namespace tf {

class FieldTable;

// A line of text inside its rectangle, drawn with the game's font.
class Label final : public UIElement {
public:
    enum class HorizontalAlignment { Left, Centre, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    static const FieldTable& Fields();

    // UTF-8.
    std::string text;
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Centre;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    // Text wider than the rectangle is drawn as it is, over its sides, unless fitWidth: then it
    // is drawn smaller, down to MinFontSize(), and what is still too wide is cut short with an
    // ellipsis.
    bool fitWidth = false;

    // Reference pixels. Throws std::invalid_argument unless finite and above 0.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // Reference pixels; the same rule.
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float size);

private:
    float fontSize_ = 32.0f;
    float minFontSize_ = 16.0f;
};

}  // namespace tf
