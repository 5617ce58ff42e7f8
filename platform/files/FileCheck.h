#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tf {

// Whether a name given for a file to read (a level, a replay) is one, and what it is when not.
class FileCheck {
public:
    FileCheck() = delete;

    // nullopt for a regular file (or a link to one); else what the name is, as a message's end:
    // "no such file", "is a folder, not a file", "is not a regular file (a FIFO, a device or a
    // socket)".
    static std::optional<std::string> NotAFile(const std::filesystem::path& file);
    // Whether anything at all is there, a broken link included.
    static bool Exists(const std::filesystem::path& file);
};

}  // namespace tf
