#include "tuning/GameplayTuningHook.h"

#include "flow/GameplayManager.h"
#include "platform/content/FieldTable.h"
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
        configurator.Present() ? configurator.Get() : UIConfigurator::Instance();
    if (panel == nullptr) {
        return;
    }
    handed_ = true;
    const Ref<GameplayManager> manager = gameplayManager;
    panel->OnRestartLevel.AddListener([manager] {
        if (manager.Present()) {
            manager->ResetGame();
        }
    });
    panel->ExtractConfigurations(*gameplayManager);
}

}  // namespace tf
