#include "helpers/StateAction.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/render/Renderer.h"

namespace tf {

const FieldTable& StateAction::Fields() {
    static const FieldTable table = FieldTable::Extend<StateAction, Action>(
        Field("target", &StateAction::target), Field("action", &StateAction::action));
    return table;
}

void StateAction::Invoke() {
    EngineObject* at = target.Get();
    if (at == nullptr) {
        return;
    }
    if (action == StateActionType::Destroy) {
        if (auto* object = dynamic_cast<SceneObject*>(at)) {
            object->GetScene().Destroy(*object);
        } else if (auto* component = dynamic_cast<Component*>(at)) {
            component->GetScene().Destroy(*component);
        }
        return;
    }
    SetState(action == StateActionType::Activate);
}

// The first kind that matches decides. A renderer is a behaviour here, so the behaviour branch
// covers it. A 3D rigid body is a plain component, so it is reached before the catch-all: off
// makes it kinematic, hanging where it is, on makes it fall again.
void StateAction::SetState(bool on) const {
    EngineObject* at = target.Get();
    if (auto* object = dynamic_cast<SceneObject*>(at)) {
        object->SetActive(on);
    } else if (auto* behaviour = dynamic_cast<Behaviour*>(at)) {
        behaviour->SetEnabled(on);
    } else if (auto* body3D = dynamic_cast<RigidBody3D*>(at)) {
        body3D->SetKinematic(!on);
    } else if (auto* body = dynamic_cast<RigidBody2D*>(at)) {
        body->SetSimulated(on);
    } else if (auto* component = dynamic_cast<Component*>(at)) {
        component->Object().SetActive(on);
    }
}

}  // namespace tf
