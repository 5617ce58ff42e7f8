#pragma once

#include <string>

#include "flow/ScreenController.h"
#include "platform/core/Ref.h"

namespace tf {

class Label;

// Shown during play, with the level being played: "Level 3 / 10" within the list, "Bonus 1" and
// on for the repeated levels past its end.
class InGameScreen final : public ScreenController {
public:
    static const FieldTable& Fields();

    // Shows LevelText of the stored counter, or levelName; absent shows nothing.
    Ref<Label> levelLabel;
    // Shown instead when not empty: the file of a level played on its own. Set by
    // the program, not by content.
    std::string levelName;

    // The label for a level counter among `count` listed levels.
    static std::string LevelText(int counter, int count);

    void Show() override;
};

}  // namespace tf
