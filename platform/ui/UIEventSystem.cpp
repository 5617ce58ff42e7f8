/*
 * Queues input as it arrives and works it off in order on each Input() call. Down hit-tests once
 * and keeps the chosen handler objects in presses_ under the pointer's id; Move and Up go by that
 * record, and only a click tests the release point again. Text and keys depend on editing_, which
 * BeginEditing and StopEditing keep. Handlers can call back into this class, so its state is
 * updated before they run and looked up again where it is needed afterwards.
 */
#include "platform/ui/UIEventSystem.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Scene.h"
#include "platform/ui/KeyHandler.h"
#include "platform/ui/PressQueuedHandler.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIHitTest.h"

namespace tf {
namespace {

// Sends a copy of the event to each handler of the target that is still there to take it.
template <class H>
void Send(const Ref<SceneObject>& target, const char* hook, void (H::*call)(PointerEvent&),
          const PointerEvent& event) {
    const SceneObject* object = target.Get();
    if (object == nullptr) {
        return;
    }
    for (H* handler : object->FindComponents<H>()) {
        auto* component = dynamic_cast<Component*>(handler);
        // Checked just before each call, since an earlier handler may have destroyed or disabled
        // this one.
        if (component != nullptr && component->IsAlive() && component->IsActiveAndEnabled()) {
            PointerEvent copy = event;
            Guarded(component, hook, [&] { (handler->*call)(copy); });
        }
    }
}

// Compares squares, which spares the root. A move of exactly the threshold counts: (6, 8) gives 36
// + 64 = 100, which equals 10 * 10.
bool PastThreshold(Vec2 from, Vec2 to) {
    const Vec2 moved = to - from;
    const float threshold = UIEventSystem::DragThreshold;
    return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

Ref<SceneObject> ObjectRef(SceneObject* object) {
    return object != nullptr ? Ref<SceneObject>(object) : Ref<SceneObject>();
}

}  // namespace

UIEventSystem::UIEventSystem(Engine& engine) : engine_(engine) {}

void UIEventSystem::QueuePointer(PointerKind kind, Vec2 screenPosition, int pointerId) {
    queue_.emplace_back(PointerInput{kind, screenPosition, pointerId});
    if (kind == PointerKind::Down) {
        // Announced after queueing, so input that an OnPressQueued handler queues lands behind
        // this press.
        AnnouncePress(screenPosition, pointerId);
    }
}

// Against the screens as they stand now: nothing changes them before the input slot but the
// frame's physics and starts, which a frozen game does not run.
void UIEventSystem::AnnouncePress(Vec2 position, int pointerId) {
    const Press press = Choose(PressedElementAt(position), position, pointerId);
    const SceneObject* object = press.down.Get();
    if (object == nullptr) {
        return;
    }
    for (PressQueuedHandler* handler : object->FindComponents<PressQueuedHandler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->IsAlive() && component->IsActiveAndEnabled()) {
            Guarded(component, "OnPressQueued", [&] { handler->OnPressQueued(press.event); });
        }
    }
}

void UIEventSystem::QueueText(std::string utf8) {
    queue_.emplace_back(TextTyped{std::move(utf8)});
}

void UIEventSystem::QueueKey(Key key, bool extend) {
    queue_.emplace_back(KeyPressed{key, extend});
}

void UIEventSystem::Input() {
    // Input queued by handlers waits for the next frame.
    std::vector<QueuedInput> queued;
    queued.swap(queue_);
    for (const QueuedInput& input : queued) {
        std::visit([this](const auto& item) { Handle(item); }, input);
    }
}

void UIEventSystem::Handle(const PointerInput& input) {
    switch (input.kind) {
        case PointerKind::Down:
            Down(input.position, input.pointerId);
            break;
        case PointerKind::Move:
            Move(input.position, input.pointerId);
            break;
        case PointerKind::Up:
            Up(input.position, input.pointerId, true);
            break;
    }
}

void UIEventSystem::Handle(const TextTyped& input) {
    if (TextInput* target = editing_.Get()) {
        Guarded(target, "Type", [&] { target->Type(input.text); });
    }
}

void UIEventSystem::Handle(const KeyPressed& input) {
    TextInput* target = editing_.Get();
    if (target == nullptr) {
        SendKey(input.key);
        return;
    }
    // While text is being edited the restart key does nothing: it reaches neither the input nor
    // the KeyHandlers.
    if (input.key == Key::Restart) {
        return;
    }
    Guarded(target, "Press", [&] { target->Press(input.key, input.extend); });
}

void UIEventSystem::SendKey(Key key) {
    for (KeyHandler* handler : engine_.GetScene().FindComponentsOfType<KeyHandler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->IsAlive() && component->IsActiveAndEnabled()) {
            Guarded(component, "OnKey", [&] { handler->OnKey(key); });
        }
    }
}

UIElement* UIEventSystem::PressedElementAt(Vec2 position) const {
    const std::vector<UIElement*> order = UIHitTest::DrawOrder(engine_.GetScene());
    return UIHitTest::TopmostPressTarget(order, position);
}

// Finds the handler objects by climbing from the pressed element. Up and click are sought from the
// down handler's object, not from the element, so a click handler below that object is not found;
// drag starts at the element itself. With no down handler, as over a bare PressBlocker, the refs
// stay empty and the press reaches nobody.
UIEventSystem::Press UIEventSystem::Choose(UIElement* element, Vec2 position, int pointerId) const {
    Press press;
    press.event = PointerEvent{position, position, pointerId, false};
    if (element == nullptr) {
        return press;
    }
    SceneObject& pressed = element->Object();
    SceneObject* down = UIHitTest::HandlerObject<PointerDownHandler>(pressed);
    if (down == nullptr) {
        return press;
    }
    press.down = ObjectRef(down);
    press.drag = ObjectRef(UIHitTest::HandlerObject<DragHandler>(pressed));
    press.up = ObjectRef(UIHitTest::HandlerObject<PointerUpHandler>(*down));
    press.click = ObjectRef(UIHitTest::HandlerObject<ClickHandler>(*down));
    return press;
}

void UIEventSystem::Down(Vec2 position, int pointerId) {
    if (const auto open = presses_.find(pointerId); open != presses_.end()) {
        // The release of the last press got lost: end it where it was, without a click.
        Up(open->second.event.position, pointerId, false);
    }
    const Press press = Choose(PressedElementAt(position), position, pointerId);
    // Stored before any handler runs, so IsPressed() is already true in OnPointerDown. The send
    // uses the local copy, which survives a handler ending the press.
    presses_[pointerId] = press;
    // Before the send, so an edit that OnPointerDown begins is not ended by its own press.
    EndEditingUnless(press.down.Get());
    Send(press.down, "OnPointerDown", &PointerDownHandler::OnPointerDown, press.event);
}

void UIEventSystem::Move(Vec2 position, int pointerId) {
    const auto found = presses_.find(pointerId);
    if (found == presses_.end()) {
        return;
    }
    PointerEvent& event = found->second.event;
    // Kept current even below the threshold: Up compares against it, and a press whose release got
    // lost ends there.
    event.position = position;
    // Once dragging is set, coming back near the press point still sends drags.
    if (!event.dragging && !PastThreshold(event.pressPosition, position)) {
        return;
    }
    event.dragging = true;
    const Press press = found->second;  // a handler may end the press
    Send(press.drag, "OnDrag", &DragHandler::OnDrag, press.event);
}

void UIEventSystem::Up(Vec2 position, int pointerId, bool mayClick) {
    auto found = presses_.find(pointerId);
    if (found == presses_.end()) {
        return;
    }
    if (position != found->second.event.position) {
        // The release point is the pointer's last move.
        Move(position, pointerId);
        // The drag handler may have ended the press, which would leave the old iterator invalid.
        found = presses_.find(pointerId);
        if (found == presses_.end()) {
            return;
        }
    }
    Press press = std::move(found->second);
    presses_.erase(found);
    press.event.position = position;
    Send(press.up, "OnPointerUp", &PointerUpHandler::OnPointerUp, press.event);
    // The Move above may have set dragging: a press at (0, 0) released at (0, 12), with no move
    // between, sends a drag and no click.
    if (mayClick && !press.event.dragging) {
        Click(press, position);
    }
}

void UIEventSystem::Click(const Press& press, Vec2 position) {
    if (!press.click.Present()) {
        return;
    }
    // Only over the element that took the press: sliding off a button and letting go is no
    // click.
    const Press over = Choose(PressedElementAt(position), position, press.event.pointerId);
    // Compares the click objects, not the elements, so pressing a label inside a button and
    // letting go on the button's background still clicks.
    if (over.click == press.click) {
        Send(press.click, "OnClick", &ClickHandler::OnClick, press.event);
    }
}

void UIEventSystem::BeginEditing(TextInput& input) {
    TextInput* previous = editing_.Get();
    // Switched before EndEdit runs, so a StopEditing() call for the previous input no longer
    // matches and leaves the new one in place.
    editing_ = Ref<TextInput>(input);
    if (previous != nullptr && previous != &input) {
        Guarded(previous, "EndEdit", [&] { previous->EndEdit(); });
    }
}

void UIEventSystem::StopEditing(const TextInput& input) {
    if (editing_.Get() == &input) {
        editing_.Reset();
    }
}

// The edit survives only a press whose down handler sits on the input's own object. A press that
// lands on nothing passes null, which matches no object, and so ends the edit.
void UIEventSystem::EndEditingUnless(const SceneObject* pressed) {
    TextInput* input = editing_.Get();
    if (input != nullptr && &input->Object() != pressed) {
        Guarded(input, "EndEdit", [&] { input->EndEdit(); });
    }
}

}  // namespace tf
