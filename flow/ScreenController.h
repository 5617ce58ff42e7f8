#pragma once

#include "platform/core/Component.h"

namespace tf {

class FieldTable;

// Base of every screen: a component on the screen's root UI object. Shown and hidden by
// activating and deactivating that object.
class ScreenController : public Component {
public:
    static const FieldTable& Fields();

    virtual void Show();
    virtual void Hide();

protected:
    ScreenController() = default;
};

}  // namespace tf
