#pragma once

#include "flow/ScreenController.h"
#include "platform/core/Ref.h"

namespace tf {

class Label;

// Shown during play, with the number of the level being played.
class InGameScreen final : public ScreenController {
public:
    static const FieldTable& Fields();

    // Shows "Level N", N the stored level counter plus one; absent shows nothing.
    Ref<Label> levelLabel;

    void Show() override;
};

}  // namespace tf
