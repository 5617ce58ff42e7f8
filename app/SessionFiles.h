#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tf {

// The files a run is given on the command line, checked before it starts the way the usual
// programs do: a missing file or folder is an error naming it (raised as BadInput).
class SessionFiles {
public:
    SessionFiles() = delete;

    // The content folder: the one given, which must exist and hold the game scene; or, when none
    // is given, the first of ContentCandidates that holds it. The error names every folder tried.
    static std::filesystem::path FindContent(const std::optional<std::filesystem::path>& given,
                                             const std::string& scenePath,
                                             const std::filesystem::path& programFolder);
    // Where content is looked for when none is given: "content" in the current folder, then
    // beside the program's build tree (build/release/tunnelfall: ../../content) and in its
    // installed data folder (bin/tunnelfall: ../share/tunnelfall/content).
    static std::vector<std::filesystem::path> ContentCandidates(
        const std::filesystem::path& programFolder);
    // The folder of the running program; empty when the system does not say.
    static std::filesystem::path ProgramFolder();

    // An output file can be made: its folder exists and it is not a folder itself.
    static void CheckOutput(const std::optional<std::filesystem::path>& file, const char* option);
    // A level file as a path inside the content folder ("levels/a.json"): its references to
    // other content are relative to that folder, so it must lie in it. `file` is taken as given
    // (from the current folder) or, failing that, inside the content folder.
    static std::string LevelPath(const std::filesystem::path& root,
                                 const std::filesystem::path& file);
};

}  // namespace tf
