/*
 * Turns the paths given on the command line into ones the run can use, or throws BadInput with the
 * path and the reason. The functions keep nothing between calls: the root that FindContent settles
 * on is what LevelPath later measures a level file against. The file system is asked through error
 * codes, so a query that fails counts as "not there" and ends in the same message as a missing
 * file.
 */
#include "app/SessionFiles.h"

#include <system_error>

#include "app/BadInput.h"
#include "platform/files/FileCheck.h"

namespace tf {
namespace {

// A folder that cannot be read counts as not holding the scene; a throw here would end
// FindContent's search before the later candidates were tried.
bool HoldsScene(const std::filesystem::path& root, const std::string& scenePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(root / scenePath, error);
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Why neither the level file as given nor the same name in the content folder can be played:
// what is there when something is (a folder, a FIFO), else that neither exists.
std::string NoLevelFile(const std::filesystem::path& file, const std::filesystem::path& inContent) {
    const std::string option = "--level-file " + file.string() + ": ";
    if (FileCheck::Exists(file)) {
        return option + FileCheck::NotAFile(file).value_or("cannot be read");
    }
    // An absolute path has one place to look: `root / file` would give the same path back, so no
    // second place is named.
    if (file.is_absolute()) {
        return option + "no such file";
    }
    if (FileCheck::Exists(inContent)) {
        return option + Quoted(inContent) + " " +
               FileCheck::NotAFile(inContent).value_or("cannot be read");
    }
    return option + "no such file (looked for " + Quoted(file) + " and " + Quoted(inContent) + ")";
}

}  // namespace

std::filesystem::path SessionFiles::FindContent(const std::optional<std::filesystem::path>& given,
                                                const std::string& scenePath,
                                                const std::filesystem::path& programFolder) {
    std::error_code error;
    // A given folder is taken or refused with no fall back to the candidates, so a mistyped
    // --content is not hidden by content found elsewhere.
    if (given) {
        if (!std::filesystem::is_directory(*given, error)) {
            throw BadInput("content folder " + Quoted(*given) + " does not exist (--content DIR)");
        }
        if (!HoldsScene(*given, scenePath)) {
            throw BadInput((*given / scenePath).string() + ": the game scene is missing");
        }
        return *given;
    }
    std::string tried;
    for (const std::filesystem::path& candidate : ContentCandidates(programFolder)) {
        if (HoldsScene(candidate, scenePath)) {
            return candidate;
        }
        tried += (tried.empty() ? "" : ", ") + Quoted(candidate);
    }
    throw BadInput("no content folder with " + scenePath + " found; tried " + tried +
                   " (give one with --content DIR)");
}

std::vector<std::filesystem::path> SessionFiles::ContentCandidates(
    const std::filesystem::path& programFolder) {
    std::vector<std::filesystem::path> candidates{"content"};
    // With an empty folder these two would be taken from the current folder, so they are left out.
    // From /work/build/release the first gives /work/content; from /usr/bin the second gives
    // /usr/share/tunnelfall/content.
    if (!programFolder.empty()) {
        candidates.push_back((programFolder / "../../content").lexically_normal());
        candidates.push_back((programFolder / "../share/tunnelfall/content").lexically_normal());
    }
    return candidates;
}

// Relies on the /proc link of Linux. Where it cannot be read the result is empty, and
// ContentCandidates then offers only "content".
std::filesystem::path SessionFiles::ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

void SessionFiles::CheckOutput(const std::optional<std::filesystem::path>& file,
                               const char* option) {
    if (!file) {
        return;
    }
    std::error_code error;
    const std::filesystem::path folder = file->parent_path();
    if (std::filesystem::is_directory(*file, error)) {
        throw BadInput(std::string(option) + " " + file->string() + ": is a folder, not a file");
    }
    // A bare name such as "out.json" has an empty parent, which means the current folder, so there
    // is nothing to check.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        throw BadInput(std::string(option) + " " + file->string() + ": no such folder \"" +
                       folder.string() + "\"");
    }
}

std::string SessionFiles::LevelPath(const std::filesystem::path& root,
                                    const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path inContent = root / file;
    std::filesystem::path found = file;
    // NotAFile gives a reason when the path cannot be used, so a true result means failure. The
    // path as given wins over the same name in the content folder.
    if (FileCheck::NotAFile(file)) {
        found = inContent;
        if (file.is_absolute() || FileCheck::NotAFile(inContent)) {
            throw BadInput(NoLevelFile(file, inContent));
        }
    }
    // Both sides are resolved first, links and ".." included, because lexically_relative only
    // compares the text of the paths.
    const auto folder = std::filesystem::weakly_canonical(root, error);
    const auto full = std::filesystem::weakly_canonical(found, error);
    const auto relative = full.lexically_relative(folder);
    // With the root /game/content, /game/content/levels/a.json becomes "levels/a.json" and passes,
    // while /game/other/a.json becomes "../other/a.json" and is refused for its first element. An
    // empty result means no relative path could be formed.
    if (error || relative.empty() || *relative.begin() == "..") {
        throw BadInput("--level-file " + file.string() + ": lies outside the content folder \"" +
                       root.string() + "\" (its references are relative to that folder)");
    }
    return relative.generic_string();
}

}  // namespace tf
