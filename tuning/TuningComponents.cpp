#include "tuning/TuningComponents.h"

#include "platform/fields/ComponentRegistry.h"
#include "tuning/BoolValue.h"
#include "tuning/FloatValue.h"
#include "tuning/GameplayTuningHook.h"
#include "tuning/IntValue.h"
#include "tuning/SliderFloatValue.h"
#include "tuning/UIConfigurator.h"
#include "tuning/Vector3Value.h"

namespace tf {

void RegisterTuningComponents(ComponentRegistry& registry) {
    registry.Register<UIConfigurator>("UIConfigurator");
    registry.Register<BoolValue>("BoolValue");
    registry.Register<IntValue>("IntValue");
    registry.Register<FloatValue>("FloatValue");
    registry.Register<SliderFloatValue>("SliderFloatValue");
    registry.Register<Vector3Value>("Vector3Value");
    registry.Register<GameplayTuningHook>("GameplayTuningHook");
}

}  // namespace tf
