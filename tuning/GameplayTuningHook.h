#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class FieldTable;
class GameplayManager;
class UIConfigurator;

// Hands the gameplay manager to the tuning panel once the manager has had its first frame (that
// frame takes the camera fields from the camera, so tuned camera values given earlier would be
// lost), puts the game under way at the tuned camera pose, and makes the panel's restart reset
// the game where R would.
class GameplayTuningHook final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<GameplayManager> gameplayManager;
    // Absent: the panel created last.
    Ref<UIConfigurator> configurator;

    bool Handed() const { return handed_; }

    void Update() override;

private:
    bool handed_ = false;
};

}  // namespace tf
