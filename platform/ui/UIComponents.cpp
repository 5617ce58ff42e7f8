/*
 * Registers the concrete UI component types with the registry in a single call. The shared bases
 * UIControl and UIElement are not registered; their fields reach controls through the tables that
 * extend them.
 */
#include "platform/ui/UIComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "platform/ui/Arrow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PressBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayout.h"

namespace tf {

void RegisterUIComponents(ComponentRegistry& registry) {
    registry.Register<Canvas, RectTransform, Image, Label, Button, Toggle, Slider, TextInput,
                      PressBlocker, Arrow, VerticalLayout>();
}

}  // namespace tf
