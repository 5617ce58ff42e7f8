#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/EditKey.h"
#include "platform/ui/PointerEvent.h"

namespace tf {

class Engine;
class SceneObject;
class TextInput;
class UIElement;

// Turns queued pointer and keyboard input into UI events, in the frame loop's input slot
// (after physics, before Update). A press goes to the topmost element under it whose object or
// an ancestor takes pointer downs, so buttons take their presses before the touch surface
// under them, and an element under a PressBlocker keeps a press from falling through to what
// lies below it; drags and the release of the press go to the handlers found from that element,
// wherever the pointer goes. Every handler of the kind on the object found gets the event. Drags
// begin once the pointer has moved DragThreshold pixels from the press; a release over the same
// element without a drag also clicks. Handlers run guarded: one that throws is logged and input
// goes on. Positions are canvas reference pixels (Canvas::ScreenToCanvas turns real screen
// pixels into them). A press is also announced to the PressQueuedHandlers of the object it will
// reach as soon as it is queued. Keys go to the text input being edited, else to every active
// KeyHandler.
class UIEventSystem final : public EngineSystem {
public:
    enum class PointerKind { Down, Move, Up };
    using Key = EditKey;

    static constexpr float DragThreshold = 10.0f;

    explicit UIEventSystem(Engine& engine);

    // From the program's mouse and touch events, replays and tests; handled in the next input
    // slot, in the order queued.
    void QueuePointer(PointerKind kind, Vec2 screenPosition, int pointerId = 0);
    // Typed text (UTF-8) and keys, for the text input being edited; `extend` is the selection
    // key (shift) held with a caret move.
    void QueueText(std::string utf8);
    void QueueKey(Key key, bool extend = false);

    void Input() override;

    bool IsPressed(int pointerId) const { return presses_.contains(pointerId); }
    // The text input being edited, or nullptr.
    TextInput* Editing() const { return editing_.Get(); }
    // Called by TextInput: ends the edit of any other input first.
    void BeginEditing(TextInput& input);
    void StopEditing(const TextInput& input);

private:
    struct PointerInput {
        PointerKind kind;
        Vec2 position;
        int pointerId;
    };
    struct TextTyped {
        std::string text;
    };
    struct KeyPressed {
        Key key;
        bool extend;
    };
    using QueuedInput = std::variant<PointerInput, TextTyped, KeyPressed>;

    // One pointer between its down and its up, with the objects whose handlers the press
    // chose.
    struct Press {
        PointerEvent event;
        Ref<SceneObject> down;
        Ref<SceneObject> drag;
        Ref<SceneObject> up;
        Ref<SceneObject> click;
    };

    void Handle(const PointerInput& input);
    void Handle(const TextTyped& input);
    void Handle(const KeyPressed& input);
    void SendKey(Key key);
    void AnnouncePress(Vec2 position, int pointerId);
    void Down(Vec2 position, int pointerId);
    void Move(Vec2 position, int pointerId);
    void Up(Vec2 position, int pointerId, bool mayClick);
    void Click(const Press& press, Vec2 position);
    // The element a press at the point would land on, and its pointer-down handler.
    UIElement* PressedElementAt(Vec2 position) const;
    Press Choose(UIElement* element, Vec2 position, int pointerId) const;
    void EndEditingUnless(const SceneObject* pressed);

    Engine& engine_;
    std::vector<QueuedInput> queue_;
    std::map<int, Press> presses_;
    Ref<TextInput> editing_;
};

}  // namespace tf
