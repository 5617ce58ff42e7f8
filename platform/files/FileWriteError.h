#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tf {

// A file the program writes could not be written. The message names the file and says what
// happened in the player's words ("the disk is full"), not only the system's error number.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::filesystem::path& file, std::string reason);

    // From the system's error number of the failed call (errno).
    static FileWriteError FromSystem(const std::filesystem::path& file, int error);
    // What happened, for a system error number: "the disk is full" for ENOSPC, and so on.
    static std::string Reason(int error);

    const std::filesystem::path& File() const { return file_; }
    // What happened, without the file: "the disk is full".
    const std::string& Why() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

}  // namespace tf
