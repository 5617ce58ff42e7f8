// Any bytes as the preference store's file: opening it either works or raises
// PreferencesError; a file it cannot use is moved aside exactly as it was; the stored progress
// is read as the game reads it; what is then written reads back, also after the store is
// closed and opened again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "flow/Persistence.h"
#include "platform/core/LogCapture.h"
#include "platform/store/Preferences.h"

namespace fs = std::filesystem;

namespace {

// One folder for the whole run, emptied before every input and removed at exit.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "tunnelfall-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& Folder() {
    static const TempFolder folder;
    return folder.Path();
}

void Empty(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A store file moved aside must hold the bytes that were there, untouched.
bool MovedAsideIntact(const fs::path& folder, const std::string& original) {
    const std::string prefix = std::string(tf::Preferences::FileName) + ".damaged-";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool sideFile =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with(prefix) && !sideFile && Contents(entry.path()) != original) {
            return false;
        }
    }
    return true;
}

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Reads what the file holds, then writes a value of each type and reads them back.
void Use(tf::Preferences& store) {
    tf::Persistence::SetStore(&store);
    tf::Persistence::CurrentLevel = 0;
    tf::Persistence::Load();
    (void)store.GetInt("sensitivity");
    (void)store.GetFloat("digRadius");
    (void)store.GetString("spawnOffset");
    (void)store.Has("persistence");

    tf::Persistence::CurrentLevel = 4;
    tf::Persistence::Save();
    store.SetInt("sensitivity", -3);
    store.SetFloat("digRadius", 0.25f);
    store.SetString("spawnOffset", "1|2|3");
    store.Delete("gone");
    tf::Persistence::CurrentLevel = 0;
    tf::Persistence::Load();
    Check(tf::Persistence::CurrentLevel == 4);
    Check(store.GetInt("sensitivity") == -3);
    Check(store.GetFloat("digRadius") == 0.25f);
    Check(store.GetString("spawnOffset") == "1|2|3");
    Check(!store.Has("gone"));
    tf::Persistence::SetStore(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tf::LogCapture quiet;
    const fs::path& folder = Folder();
    Empty(folder);
    {
        std::ofstream file(folder / tf::Preferences::FileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string original(reinterpret_cast<const char*>(data), size);
    try {
        {
            tf::Preferences store(folder);
            Check(MovedAsideIntact(folder, original));
            Use(store);
        }
        // What was written is there on the next start.
        tf::Preferences reopened(folder);
        Check(reopened.GetInt("sensitivity") == -3);
        Check(reopened.GetString("persistence") == "{\"currentLevel\":4}");
    } catch (const tf::PreferencesError&) {
        tf::Persistence::SetStore(nullptr);
    }
    Empty(folder);
    return 0;
}
