#pragma once

#include <filesystem>

namespace tf {

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when this goes. Holds the store of a run that must not touch the player's progress.
class ThrowawayFolder {
public:
    // Raises std::filesystem::filesystem_error when no folder can be made.
    ThrowawayFolder();
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tf
