/*
 * Tells whether a path names a regular file, and words the reason when it does not. NotAFile looks
 * through links; when it finds nothing, Exists looks at the name itself, which tells a broken link
 * from a missing file.
 */
#include "platform/files/FileCheck.h"

#include <system_error>

namespace tf {

std::optional<std::string> FileCheck::NotAFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    switch (status.type()) {
        case std::filesystem::file_type::regular:
            return std::nullopt;
        case std::filesystem::file_type::directory:
            return "is a folder, not a file";
        case std::filesystem::file_type::not_found:
            return Exists(file) ? "is a link to nothing (no such file)" : "no such file";
        // The status query itself failed, so the error code holds the reason.
        case std::filesystem::file_type::none:
            return "cannot be looked at (" + error.message() + ")";
        default:
            return "is not a regular file (a FIFO, a device or a socket)";
    }
}

bool FileCheck::Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

}  // namespace tf
