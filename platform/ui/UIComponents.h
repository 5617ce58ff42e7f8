#pragma once

namespace tf {

class ComponentRegistry;

// Names the UI components for content: "Canvas", "RectTransform", "Image", "Label", "Button",
// "Toggle", "Slider", "TextInput".
void RegisterUIComponents(ComponentRegistry& registry);

}  // namespace tf
