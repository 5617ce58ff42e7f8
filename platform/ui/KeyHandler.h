#pragma once

#include "platform/ui/UIEventSystem.h"

namespace tf {

// Implemented by components that take keys while no text input is being edited. Every active
// one in the scene gets each key.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    virtual void OnKey(UIEventSystem::Key key) = 0;
};

}  // namespace tf
