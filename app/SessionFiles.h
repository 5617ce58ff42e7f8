#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tf {

// The files a run is given on the command line, checked before it starts the way the usual
// programs do: a missing file or folder is an error naming it (raised as BadInput).
class SessionFiles {
public:
    SessionFiles() = delete;

    // The content folder exists and holds the game scene.
    static void CheckContent(const std::filesystem::path& root, const std::string& scenePath);
    // An output file can be made: its folder exists and it is not a folder itself.
    static void CheckOutput(const std::optional<std::filesystem::path>& file, const char* option);
    // A level file as a path inside the content folder ("levels/a.json"): its references to
    // other content are relative to that folder, so it must lie in it.
    static std::string LevelPath(const std::filesystem::path& root,
                                 const std::filesystem::path& file);
};

}  // namespace tf
