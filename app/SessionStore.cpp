/*
 * Picks the folder of the preference store, opens it and hands it to the engine's Persistence,
 * while ownership stays here. Close, or the destructor through it, must therefore wait until the
 * engine no longer uses the store.
 */
#include "app/SessionStore.h"

#include <cstdio>
#include <string>

#include "app/BadInput.h"
#include "app/ThrowawayFolder.h"
#include "flow/Persistence.h"
#include "platform/store/Preferences.h"

namespace tf {

SessionStore::SessionStore() = default;

// Harmless after an explicit Close, since resetting an empty pointer does nothing.
SessionStore::~SessionStore() {
    Close();
}

void SessionStore::Open(Engine& engine, const GameOptions& options, bool playsDemo) {
    try {
        store_ = std::make_unique<Preferences>(Folder(options, playsDemo));
        // Persistence gets a plain pointer; store_ keeps the object alive.
        Persistence::SetStore(engine, store_.get());
        Persistence::Load(engine);
    } catch (const PreferencesError& error) {
        throw BadInput(std::string("preference store: ") + error.what());
    }
    // Set after Load so that it replaces the level just read, and saved at once so that a store
    // that cannot be written is reported before play.
    if (options.level) {
        Persistence::SetCurrentLevel(engine, *options.level);
        Persistence::Save(engine);
        if (const std::optional<std::string>& problem = Persistence::SaveProblem(engine)) {
            throw BadInput("--level " + std::to_string(*options.level) +
                           ": the level counter cannot be stored: " + *problem);
        }
    }
}

void SessionStore::Close() {
    // The engine that held the store is gone by now.
    store_.reset();
    // Goes after the store, whose folder this is.
    throwaway_.reset();
}

std::filesystem::path SessionStore::Folder(const GameOptions& options, bool playsDemo) {
    if (options.dataDir) {
        return *options.dataDir;
    }
    // A --data-dir has already won by now, for the demo as well.
    if (!playsDemo) {
        return Preferences::DefaultFolder();
    }
    try {
        throwaway_ = std::make_unique<ThrowawayFolder>();
    } catch (const std::filesystem::filesystem_error& error) {
        throw BadInput(std::string("the demo's throwaway store: ") + error.what() +
                       " (give a folder with --data-dir DIR)");
    }
    std::fprintf(stderr,
                 "tunnelfall: the headless demo plays on a throwaway preference store and leaves "
                 "the player's progress as it is (--data-dir DIR plays on that store)\n");
    return throwaway_->Path();
}

}  // namespace tf
