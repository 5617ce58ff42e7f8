#pragma once

#include <filesystem>
#include <memory>

#include "app/GameOptions.h"

namespace tf {

class Engine;
class Preferences;
class ThrowawayFolder;

// The preference store a run plays on, handed to the game while it is open: the --data-dir
// folder, the player's own, or for the headless demo a throwaway one that leaves the player's
// progress as it is.
class SessionStore {
public:
    // Out of line: the store's parts are complete only there.
    SessionStore();
    ~SessionStore();

    // Opens the store as the engine's and writes --level into it; BadInput saying why when it
    // cannot.
    void Open(Engine& engine, const GameOptions& options, bool playsDemo);
    // Closes the store, once the engine that used it is gone; a throwaway one goes with its
    // folder.
    void Close();

private:
    std::filesystem::path Folder(const GameOptions& options, bool playsDemo);

    std::unique_ptr<ThrowawayFolder> throwaway_;
    std::unique_ptr<Preferences> store_;
};

}  // namespace tf
