/*
 * Builds the exception for a failed write, keeping the path and the reason apart from the full
 * message. FromSystem passes an error number through Reason, which has its own wording for common
 * cases and falls back on the system's text.
 */
#include "platform/files/FileWriteError.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace tf {

// The base class is initialised first, so the message has copied the reason before the last
// initialiser moves it away.
FileWriteError::FileWriteError(const std::filesystem::path& file, std::string reason)
    : std::runtime_error("cannot write \"" + file.string() + "\": " + reason),
      file_(file),
      reason_(std::move(reason)) {}

FileWriteError FileWriteError::FromSystem(const std::filesystem::path& file, int error) {
    return FileWriteError(file, Reason(error));
}

std::string FileWriteError::Reason(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EFBIG:
            return "the file would pass the largest size allowed (the file size limit, ulimit -f)";
        case EROFS:
            return "the file system is read-only";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
            return "it is a folder";
        case ESPIPE:
            return "it is not a regular file (it is rewritten in place as it grows)";
        case ENXIO:
            return "nothing reads from it (a FIFO or device without a reader)";
        default:
            return std::system_category().message(error);
    }
}

}  // namespace tf
