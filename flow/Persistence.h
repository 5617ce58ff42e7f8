#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tf {

class Preferences;

// The level counter, kept in the preference store as one compact JSON record under
// "persistence": {"currentLevel":3}.
class Persistence {
public:
    Persistence() = delete;

    static constexpr std::string_view Key = "persistence";

    // The stored record. Reused by every load and save.
    struct Data {
        int currentLevel = 0;
        void Clear() { currentLevel = 0; }
    };

    // Number of levels won. Read at the manager's creation, written at every end of play.
    static int CurrentLevel;

    // The store the program opened; nullptr detaches it. Not owned; it must outlive its use.
    // Forgets the problem of the previous store's last save, and what was reported about it.
    static void SetStore(Preferences* store);
    static Preferences* Store() { return store_; }

    // Reads the stored record into CurrentLevel. Malformed text is logged and the counter keeps
    // its value; a negative stored counter reads as 0. Each is logged once per store: loading the
    // same record again (the program, then the gameplay manager) says nothing new.
    static void Load();
    // Writes CurrentLevel to the store. When the store refuses it (locked by another program,
    // read-only, gone) the error is logged and kept as SaveProblem; the counter stays as it is.
    static void Save();
    // Why the latest save did not reach the store, naming the store's file; nullopt when it did
    // (or nothing was saved yet).
    static const std::optional<std::string>& SaveProblem() { return saveProblem_; }

private:
    // False when `text` is the stored text reported last; notes it as reported.
    static bool FirstReport(const std::string& text);

    static Data data_;
    static Preferences* store_;
    static std::optional<std::string> saveProblem_;
    // The stored text last reported as malformed or negative, so it is not reported twice.
    static std::optional<std::string> reported_;
};

}  // namespace tf
