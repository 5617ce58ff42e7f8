#pragma once

#include "flow/ScreenController.h"

namespace tf {

class LoseScreen final : public ScreenController {
public:
    static const FieldTable& Fields();

    // Wired to the screen's button in content.
    void OnContinueButtonClicked();
};

}  // namespace tf
