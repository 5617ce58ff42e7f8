/*
 * Routes pointer events to one of two receivers: the joystick while its object is active,
 * otherwise the gameplay manager, where they dig. The choice is made anew for each event, and the
 * manager is the one set by content or else the engine's instance.
 */
#include "flow/InputHandler.h"

#include "flow/GameplayManager.h"
#include "flow/VirtualJoystick.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& InputHandler::Fields() {
    static const FieldTable table =
        FieldTable::Of<InputHandler>(Field("joystick", &InputHandler::joystick),
                                     Field("gameplayManager", &InputHandler::gameplayManager));
    return table;
}

void InputHandler::Start() {
    if (joystick.Present()) {
        joystickInitialPosition_ = joystick->GetTransform().Position();
    }
}

bool InputHandler::UseJoystick() const {
    return joystick.Present() && joystick->Object().ActiveSelf();
}

void InputHandler::SetUseJoystick(bool use) {
    if (joystick.Present()) {
        joystick->Object().SetActive(use);
    }
}

GameplayManager* InputHandler::Manager() const {
    return gameplayManager.Present() ? gameplayManager.Get()
                                     : GameplayManager::Instance(GetEngine());
}

// Ends the ready freeze without digging; the cut is left to OnPointerDown. While the joystick is
// in use the freeze is not touched.
void InputHandler::OnPressQueued(const PointerEvent& event) {
    (void)event;
    if (UseJoystick()) {
        return;
    }
    if (GameplayManager* manager = Manager()) {
        manager->EndReadyFreeze();
    }
}

void InputHandler::OnPointerDown(PointerEvent& event) {
    if (UseJoystick()) {
        // Moved under the finger before it receives the press, so it handles the event from its
        // new place.
        joystick->GetTransform().SetPosition(Vec3(event.pressPosition, 0.0f));
        joystick->OnPointerDown(event);
        return;
    }
    isPointerDown_ = true;
    if (GameplayManager* manager = Manager()) {
        manager->OnPointerDown(event);
    }
}

void InputHandler::OnDrag(PointerEvent& event) {
    if (UseJoystick()) {
        joystick->OnDrag(event);
        return;
    }
    isDragging_ = true;
    if (GameplayManager* manager = Manager()) {
        manager->OnDrag(event);
    }
}

void InputHandler::OnPointerUp(PointerEvent& event) {
    if (UseJoystick()) {
        joystick->OnPointerUp(event);
        // Put back where Start found it, after it has handled the release.
        joystick->GetTransform().SetPosition(joystickInitialPosition_);
        return;
    }
    if (isDragging_) {
        // Digs up to the release point. The flag is cleared afterwards because OnDrag sets it
        // again.
        OnDrag(event);
        isDragging_ = false;
    }
    isPointerDown_ = false;
    if (GameplayManager* manager = Manager()) {
        manager->OnPointerUp(event);
    }
}

void InputHandler::OnJoystickChanged(Vec2 value) {
    if (GameplayManager* manager = Manager()) {
        manager->OnJoystickChanged(value);
    }
}

}  // namespace tf
