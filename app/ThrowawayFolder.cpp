/*
 * Makes a randomly named folder in the constructor and deletes it in the destructor, so the folder
 * lives as long as the object.
 */
#include "app/ThrowawayFolder.h"

#include <random>
#include <string>
#include <system_error>

namespace tf {

ThrowawayFolder::ThrowawayFolder() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    // A name taken by someone else is never ours to use; try another.
    for (int attempt = 0;; ++attempt) {
        path_ = base / ("tunnelfall-demo-" + std::to_string(device()));
        // False means the name exists already; other failures throw from here.
        if (std::filesystem::create_directory(path_)) {
            break;
        }
        if (attempt == 100) {
            throw std::filesystem::filesystem_error("no fresh folder", path_,
                                                    std::make_error_code(std::errc::file_exists));
        }
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

ThrowawayFolder::~ThrowawayFolder() {
    // A failed removal is ignored, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tf
