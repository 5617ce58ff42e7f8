#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class Button;
class FieldTable;
class GameplayManager;

// Base of every screen: a component on the screen's root UI object. Shown and hidden by
// activating and deactivating that object.
class ScreenController : public Component {
public:
    static const FieldTable& Fields();

    // The game the screen's buttons act on; the engine's registered manager when the content
    // leaves it out.
    Ref<GameplayManager> gameplayManager;

    virtual void Show();
    virtual void Hide();
    // The button the screen names for Enter; none by default.
    virtual Button* FocusedButton() const { return nullptr; }
    // What Enter presses: the focused button when it can be pressed, else the screen's only
    // button that can; nullptr when there is none or several.
    Button* SubmitButton() const;

protected:
    ScreenController() = default;
    // gameplayManager, else the engine's; nullptr when there is none.
    GameplayManager* Gameplay() const;
};

}  // namespace tf
