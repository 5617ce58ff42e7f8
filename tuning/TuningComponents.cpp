/*
 * Enters the component types of the tuning panel in the registry with one call; a new row type has
 * to join the list here as well.
 */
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
    registry.Register<UIConfigurator, BoolValue, IntValue, FloatValue, SliderFloatValue,
                      Vector3Value, GameplayTuningHook>();
}

}  // namespace tf
