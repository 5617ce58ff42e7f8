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

    // Reference pixels. Throws std::invalid_argument unless finite and above 0.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);

private:
    float fontSize_ = 32.0f;
};

}  // namespace tf
