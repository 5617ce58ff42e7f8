#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class Label;

// The short prompt over a level that waits, frozen, for the player's first press: "Drag to
// dig" and the level's hint. Only shows; the gameplay manager holds and lets go of the time.
class ReadyPrompt final : public Component {
public:
    static const FieldTable& Fields();

    Ref<Label> promptLabel;
    Ref<Label> hintLabel;
    std::string promptText = "Drag to dig";

    // Activates the prompt's object with the hint (none: the hint line stays empty).
    void ShowPrompt(const std::string& hint);
    void HidePrompt();
};

}  // namespace tf
