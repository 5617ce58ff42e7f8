/*
 * Owns one descriptor for a file that is rewritten in place. Writes carry their own offset, so
 * they do not depend on a file position, and failed system calls in opening, writing and resizing
 * become FileWriteError. A descriptor of -1 marks an object that was moved from and has nothing to
 * close.
 */
#include "platform/files/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/FileWriteError.h"

namespace tf {

OutputFile::OutputFile(std::filesystem::path file) : file_(std::move(file)) {
    // Without a reader a FIFO would hold the program at the open; it fails at once instead.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        throw FileWriteError::FromSystem(file_, errno);
    }
    // Non-blocking mode served only the open; with it cleared, later writes wait instead of
    // failing with EAGAIN.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        file_ = std::move(other.file_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void OutputFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written =
            ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A count of zero sets no errno, so it is reported as a full disk.
            throw FileWriteError::FromSystem(file_, written < 0 ? errno : ENOSPC);
        }
        // A write may take only part: if 4 of 10 bytes went out, the other 6 follow at offset + 4.
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
}

void OutputFile::Resize(std::uint64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        throw FileWriteError::FromSystem(file_, errno);
    }
}

}  // namespace tf
