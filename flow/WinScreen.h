#pragma once

#include <string>

#include "flow/ScreenController.h"
#include "platform/core/Ref.h"

namespace tf {

class Label;

// Shown after a win; after the last listed level it says every level is done.
class WinScreen final : public ScreenController {
public:
    static const FieldTable& Fields();

    // Shows one of the two texts; absent leaves the screen's text as it is.
    Ref<Label> titleLabel;
    std::string levelCompleteText = "Level complete!";
    std::string allLevelsDoneText = "Every level done!";

    // Set by the gameplay manager before it shows the screen.
    void SetAllLevelsDone(bool done) { allLevelsDone_ = done; }
    bool AllLevelsDone() const { return allLevelsDone_; }

    void Show() override;
    // Wired to the screen's button in content.
    void OnContinueButtonClicked();

private:
    bool allLevelsDone_ = false;
};

}  // namespace tf
