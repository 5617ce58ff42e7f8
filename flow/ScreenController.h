#pragma once

#include "platform/core/Component.h"

namespace tf {

class Button;
class FieldTable;

// Base of every screen: a component on the screen's root UI object. Shown and hidden by
// activating and deactivating that object.
class ScreenController : public Component {
public:
    static const FieldTable& Fields();

    virtual void Show();
    virtual void Hide();
    // The button the screen names for Enter; none by default.
    virtual Button* FocusedButton() const { return nullptr; }
    // What Enter presses: the focused button when it can be pressed, else the screen's only
    // button that can; nullptr when there is none or several.
    Button* SubmitButton() const;

protected:
    ScreenController() = default;
};

}  // namespace tf
