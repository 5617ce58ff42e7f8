#pragma once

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
    static void SetStore(Preferences* store) { store_ = store; }
    static Preferences* Store() { return store_; }

    // Reads the stored record into CurrentLevel. Malformed text is logged and the counter keeps
    // its value; a negative stored counter reads as 0.
    static void Load();
    // Writes CurrentLevel to the store.
    static void Save();

private:
    static Data data_;
    static Preferences* store_;
};

}  // namespace tf
