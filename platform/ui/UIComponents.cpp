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
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Image>("Image");
    registry.Register<Label>("Label");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<TextInput>("TextInput");
    registry.Register<PressBlocker>("PressBlocker");
    registry.Register<Arrow>("Arrow");
    registry.Register<VerticalLayout>("VerticalLayout");
}

}  // namespace tf
