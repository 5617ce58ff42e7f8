#pragma once

#include <filesystem>

#include "app/GameRegistry.h"
#include "helpers/SingletonHelper.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"

namespace tf::testing {

// Starts the engine as the game starts it (the singletons' hook installed first), knowing every
// component the game's content names and reading that content from `root`.
inline ContentLibrary& StartGameContent(Engine& engine, const std::filesystem::path& root) {
    SingletonHelper::InstallStartupHook();
    engine.RunStartup();
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(root);
    return library;
}

}  // namespace tf::testing
