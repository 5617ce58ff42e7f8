#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PressQueuedHandler.h"

namespace tf {

class FieldTable;
class GameplayManager;
class VirtualJoystick;

// The full-screen touch surface under the buttons. Presses dig through the gameplay manager,
// unless the joystick's object is active: then they drive the joystick.
class InputHandler final : public Behaviour,
                           public PointerDownHandler,
                           public DragHandler,
                           public PointerUpHandler,
                           public PressQueuedHandler {
public:
    static const FieldTable& Fields();

    Ref<VirtualJoystick> joystick;
    // Where presses dig; the engine's registered manager when the content leaves it out.
    Ref<GameplayManager> gameplayManager;

    // The joystick object's own active flag; false when there is no joystick.
    bool UseJoystick() const;
    void SetUseJoystick(bool use);

    bool IsDragging() const { return isDragging_; }
    bool IsPointerDown() const { return isPointerDown_; }
    // The joystick object's world position on the first frame.
    Vec3 JoystickInitialPosition() const { return joystickInitialPosition_; }

    // A press on the ground wakes a game waiting for its first press before the frame that
    // digs it, so that frame runs as it would have in a game that never waited.
    void OnPressQueued(const PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    // After a drag the release point is dug once more, as a drag.
    void OnPointerUp(PointerEvent& event) override;
    void OnJoystickChanged(Vec2 value);

    void Start() override;

private:
    GameplayManager* Manager() const;

    Vec3 joystickInitialPosition_{0.0f};
    bool isDragging_ = false;
    bool isPointerDown_ = false;
};

}  // namespace tf
