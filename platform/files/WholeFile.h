#pragma once

#include <filesystem>
#include <string_view>

namespace tf {

// Writes a file in one go (a screenshot): under a temporary name beside it, then renamed over
// it, so the name holds either what it held before or all of the new bytes, never a cut-off
// file. A device or FIFO given as the file (/dev/stdout) is written straight. Raises
// FileWriteError naming the file when any of it cannot be written; nothing is left behind then.
class WholeFile {
public:
    WholeFile() = delete;

    static void Write(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace tf
