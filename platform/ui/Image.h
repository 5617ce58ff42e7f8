#pragma once

#include "platform/content/AssetRef.h"
#include "platform/core/Math.h"
#include "platform/ui/UIElement.h"

namespace tf {

class FieldTable;

// A filled rectangle, or a texture tinted by the colour. A fully transparent image still takes
// presses: the touch surface is one.
class Image final : public UIElement {
public:
    static const FieldTable& Fields();

    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    // Relative to the content folder; empty for a plain rectangle.
    AssetRef texture;
};

}  // namespace tf
