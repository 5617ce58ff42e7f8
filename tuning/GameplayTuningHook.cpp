#include "tuning/GameplayTuningHook.h"

#include "flow/GameplayManager.h"
#include "platform/fields/FieldTable.h"
#include "tuning/UIConfigurator.h"

namespace tf {

const FieldTable& GameplayTuningHook::Fields() {
    static const FieldTable table = FieldTable::Of<GameplayTuningHook>(
        Field("gameplayManager", &GameplayTuningHook::gameplayManager),
        Field("configurator", &GameplayTuningHook::configurator));
    return table;
}

// Every Start of a frame runs before its first Update, so by then the manager has taken its
// camera pose; a manager that has not started yet is waited for.
void GameplayTuningHook::Update() {
    if (handed_ || !gameplayManager.Present() || !gameplayManager->Started()) {
        return;
    }
    UIConfigurator* panel =
        configurator.Present() ? configurator.Get() : UIConfigurator::Instance(GetEngine());
    if (panel == nullptr) {
        return;
    }
    handed_ = true;
    const Ref<GameplayManager> manager = gameplayManager;
    // The same rule as R: a restart between an accepted outcome and its screen would let that
    // screen open over the restarted level.
    panel->OnRestartLevel.AddListener([manager] {
        if (manager.Present() && manager->MayRestart()) {
            manager->ResetGame();
        }
    });
    // The game under way started with the camera pose of the scene; stored camera values reach
    // it now, before this frame is drawn, rather than at the next restart. A stored text that is
    // no vector stops the panel at its field; the values loaded before it still count.
    const auto applyCamera = [&manager] {
        if (manager.Present() && manager->Running()) {
            manager->RestoreCamera();
        }
    };
    try {
        panel->ExtractConfigurations(*gameplayManager);
    } catch (...) {
        applyCamera();
        throw;
    }
    applyCamera();
}

}  // namespace tf
