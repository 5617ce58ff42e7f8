// Any bytes as the preference store's file: opening it either works or raises
// PreferencesError; a file it cannot use is moved aside exactly as it was; the stored progress
// and the tuned values are read as the game reads them; what is then written reads back, under
// any locale, also after the store is closed and opened again.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "flow/Persistence.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/store/Preferences.h"
#include "tests/support/CultureScope.h"
#include "tuning/TuningEntry.h"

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

// The gameplay manager's tuned fields and a few more, each read as every kind of row.
constexpr const char* TunedKeys[] = {"cameraOffset",        "cameraRotation", "digRadius",
                                     "digCircleResolution", "sound",          "volume",
                                     "spawnOffset"};

const std::pair<tf::TuningKind, tf::TuningValue> RowKinds[] = {
    {tf::TuningKind::Float, tf::TuningValue(0.55f)},
    {tf::TuningKind::SliderFloat, tf::TuningValue(0.25f)},
    {tf::TuningKind::Int, tf::TuningValue(30)},
    {tf::TuningKind::Bool, tf::TuningValue(true)},
    {tf::TuningKind::Vector3, tf::TuningValue(tf::Vec3(0.0f, 2.0f, -10.0f))},
};

bool Usable(const tf::TuningValue& value, tf::TuningKind kind) {
    switch (kind) {
        case tf::TuningKind::Float:
        case tf::TuningKind::SliderFloat:
            return std::holds_alternative<float>(value) && std::isfinite(std::get<float>(value));
        case tf::TuningKind::Int:
            return std::holds_alternative<int>(value);
        case tf::TuningKind::Bool:
            return std::holds_alternative<bool>(value);
        case tf::TuningKind::Vector3: {
            const tf::Vec3* vector = std::get_if<tf::Vec3>(&value);
            return vector != nullptr && std::isfinite(vector->x) && std::isfinite(vector->y) &&
                   std::isfinite(vector->z);
        }
        case tf::TuningKind::Plain:
            break;
    }
    return false;
}

bool Same(const tf::ContentResult<tf::TuningValue>& a,
          const tf::ContentResult<tf::TuningValue>& b) {
    if (a.Ok() || b.Ok()) {
        return a.Ok() && b.Ok() && a.Value() == b.Value();
    }
    return a.Errors() == b.Errors();
}

// A tuning row's read of an entry: a value the game can use, or an error naming the key in a
// line of bounded length, however long the stored text; the entry stays as it was; and the same
// answer under a decimal-comma locale.
void ReadTuned(const tf::Preferences& store) {
    for (const char* key : TunedKeys) {
        const bool had = store.Has(key);
        const std::optional<std::string> text = store.FindString(key);
        for (const auto& [kind, current] : RowKinds) {
            const tf::TuningEntry entry(key, kind);
            const tf::ContentResult<tf::TuningValue> read = entry.Read(store, current);
            if (read) {
                Check(Usable(read.Value(), kind));
            } else {
                Check(read.Errors().size() == 1);
                const tf::ContentError& error = read.Errors().front();
                Check(error.field == key && error.file == store.File().string());
                Check(error.message.find(key) != std::string::npos);
                Check(error.message.size() < 2000);
            }
            {
                const tf::testing::CultureScope comma("de_DE.UTF-8");
                Check(Same(entry.Read(store, current), read));
            }
        }
        Check(store.Has(key) == had && store.FindString(key) == text);
    }
}

const tf::Vec3 TunedOffset(0.0f, -3.5f, -10.0f);

// Tuned values written as a row writes them under one locale read back under another.
void WriteTuned(tf::Preferences& store) {
    {
        const tf::testing::CultureScope comma("de_DE.UTF-8");
        tf::TuningEntry("cameraOffset", tf::TuningKind::Vector3).Write(store, TunedOffset);
        tf::TuningEntry("volume", tf::TuningKind::SliderFloat).Write(store, 0.75f);
        tf::TuningEntry("sound", tf::TuningKind::Bool).Write(store, false);
    }
    const auto read = [&](const char* key, tf::TuningKind kind, tf::TuningValue current) {
        const tf::ContentResult<tf::TuningValue> value =
            tf::TuningEntry(key, kind).Read(store, current);
        return value ? value.Value() : current;
    };
    Check(read("cameraOffset", tf::TuningKind::Vector3, tf::Vec3(9.0f)) ==
          tf::TuningValue(TunedOffset));
    Check(read("volume", tf::TuningKind::SliderFloat, 9.0f) == tf::TuningValue(0.75f));
    Check(read("sound", tf::TuningKind::Bool, true) == tf::TuningValue(false));
}

// Reads what the file holds, then writes a value of each type and reads them back.
void Use(tf::Preferences& store) {
    tf::Engine engine;
    tf::Persistence::SetStore(engine, &store);
    tf::Persistence::Load(engine);
    (void)store.GetInt("sensitivity");
    (void)store.GetFloat("digRadius");
    (void)store.GetString("spawnOffset");
    (void)store.Has("persistence");
    ReadTuned(store);

    tf::Persistence::SetCurrentLevel(engine, 4);
    tf::Persistence::Save(engine);
    store.SetInt("sensitivity", -3);
    store.SetFloat("digRadius", 0.25f);
    store.SetString("spawnOffset", "1|2|3");
    store.Delete("gone");
    WriteTuned(store);
    tf::Persistence::SetCurrentLevel(engine, 0);
    tf::Persistence::Load(engine);
    Check(tf::Persistence::CurrentLevel(engine) == 4);
    Check(store.GetInt("sensitivity") == -3);
    Check(store.GetFloat("digRadius") == 0.25f);
    Check(store.GetString("spawnOffset") == "1|2|3");
    Check(!store.Has("gone"));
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
        Check(reopened.GetString("cameraOffset") == "0|-3.5|-10");
    } catch (const tf::PreferencesError&) {
        // A store that cannot be opened or written is a finding only when it crashes.
    }
    Empty(folder);
    return 0;
}
