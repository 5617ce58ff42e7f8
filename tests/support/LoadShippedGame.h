#pragma once

#include "app/GameRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/drawing/DrawingSystem.h"
#include "platform/drawing/OffscreenSurface.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/support/SourceDir.h"

namespace tf::testing {

// The shipped game scene, read from the source tree into the engine with the game's components
// and UI input, drawn off-screen on the surface when one is given.
inline ContentResult<SceneObject*> LoadShippedGame(Engine& engine,
                                                   OffscreenSurface* surface = nullptr) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(SourceDir() / "content");
    engine.System<UIEventSystem>();
    if (surface != nullptr) {
        engine.System<DrawingSystem>().SetTarget(surface);
    }
    return library.LoadScene("scenes/game.json");
}

}  // namespace tf::testing
