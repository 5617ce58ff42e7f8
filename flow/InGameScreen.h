#pragma once

#include "flow/ScreenController.h"

namespace tf {

// Shown during play.
class InGameScreen final : public ScreenController {
public:
    static const FieldTable& Fields();
};

}  // namespace tf
