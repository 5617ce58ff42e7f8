#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/KeyHandler.h"

namespace tf {

class FieldTable;
class ScreenController;

// The game's keys: Escape opens and closes the pause overlay, R restarts the level, Enter
// presses the focused or only button of an end screen or of the overlay.
class KeyCommands final : public Behaviour, public KeyHandler {
public:
    static const FieldTable& Fields();

    void OnKey(UIEventSystem::Key key) override;

private:
    ScreenController* TopScreen() const;
    bool EndScreenOnTop() const;
    void Restart();
    void Submit();
};

}  // namespace tf
