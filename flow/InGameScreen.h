#pragma once

#include <string>

#include "flow/ScreenController.h"
#include "platform/core/Ref.h"

namespace tf {

class Label;

// Shown during play, with the number of the level being played.
class InGameScreen final : public ScreenController {
public:
    static const FieldTable& Fields();

    // Shows "Level N", N the stored level counter plus one, or levelName; absent shows nothing.
    Ref<Label> levelLabel;
    // Shown instead of "Level N" when not empty: the file of a level played on its own. Set by
    // the program, not by content.
    std::string levelName;

    void Show() override;
};

}  // namespace tf
