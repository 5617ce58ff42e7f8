#pragma once

#include "helpers/Action.h"
#include "helpers/StateActionType.h"
#include "platform/core/EngineObject.h"
#include "platform/core/Ref.h"

namespace tf {

class SceneObject;

// Switches a scene object or component on or off, or destroys it.
class StateAction final : public Action {
public:
    static const FieldTable& Fields();

    // A scene object, a component, or anything else the content names; absent does nothing.
    Ref<EngineObject> target;
    StateActionType action = StateActionType::Activate;

    void Invoke() override;

private:
    void SetState(bool on) const;
};

}  // namespace tf
