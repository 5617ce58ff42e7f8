#include "app/SessionFiles.h"

#include <system_error>

#include "app/BadInput.h"

namespace tf {

void SessionFiles::CheckContent(const std::filesystem::path& root, const std::string& scenePath) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        throw BadInput("content folder \"" + root.string() + "\" does not exist (--content DIR)");
    }
    if (!std::filesystem::is_regular_file(root / scenePath, error)) {
        throw BadInput((root / scenePath).string() + ": the game scene is missing");
    }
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
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        throw BadInput(std::string(option) + " " + file->string() + ": no such folder \"" +
                       folder.string() + "\"");
    }
}

std::string SessionFiles::LevelPath(const std::filesystem::path& root,
                                    const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw BadInput("--level-file " + file.string() + ": no such file");
    }
    const auto folder = std::filesystem::weakly_canonical(root, error);
    const auto full = std::filesystem::weakly_canonical(file, error);
    const auto relative = full.lexically_relative(folder);
    if (error || relative.empty() || *relative.begin() == "..") {
        throw BadInput("--level-file " + file.string() + ": lies outside the content folder \"" +
                       root.string() + "\" (its references are relative to that folder)");
    }
    return relative.generic_string();
}

}  // namespace tf
