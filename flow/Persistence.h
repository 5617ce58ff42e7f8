#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tf {

class Engine;
class Preferences;

// The level counter, kept in the preference store as one compact JSON record under
// "persistence": {"currentLevel":3}.
class Persistence {
public:
    Persistence() = delete;

    static constexpr std::string_view Key = "persistence";

    // The stored record.
    struct Data {
        int currentLevel = 0;
        void Clear() { currentLevel = 0; }
    };

    // Number of levels won, in `engine`'s game. Read at the manager's creation, written at every
    // end of play.
    static int CurrentLevel(const Engine& engine);
    static void SetCurrentLevel(Engine& engine, int level);

    // The store `engine`'s game plays on; nullptr detaches it. Not owned; it must outlive its
    // use. Forgets the problem of the previous store's last save, and what was reported about it.
    static void SetStore(Engine& engine, Preferences* store);
    static Preferences* Store(const Engine& engine);

    // Reads the stored record into the level counter. Malformed text is logged and the counter
    // keeps its value; a negative stored counter reads as 0. Each is logged once per store:
    // loading the same record again (the program, then the gameplay manager) says nothing new.
    static void Load(Engine& engine);
    // Writes the level counter to the store. When the store refuses it (locked by another
    // program, read-only, gone) the error is logged and kept as SaveProblem; the counter stays.
    static void Save(Engine& engine);
    // Why the latest save did not reach the store, naming the store's file; nullopt when it did
    // (or nothing was saved yet).
    static const std::optional<std::string>& SaveProblem(const Engine& engine);
};

}  // namespace tf
