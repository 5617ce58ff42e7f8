#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class Toggle;

// The in-game sound switch: its toggle is on while the game is muted. Shows the stored choice
// when it first appears and stores every change (SoundPreference).
class MuteToggle final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<Toggle> toggle;

    void Awake() override;
    // Wired to the toggle's onValueChanged in content.
    void OnToggled();
};

}  // namespace tf
