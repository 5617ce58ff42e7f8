#include "platform/files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "platform/files/FileWriteError.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Closes the descriptor on every way out; Close reports what close itself says.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // 0, or the error number of a failed close.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// 0, or the error number of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : ENOSPC;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The file a name stands for: a symbolic link is followed, so the link stays a link.
fs::path Resolved(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) {
        return file;
    }
    const fs::path target = fs::weakly_canonical(file, error);
    return error ? file : target;
}

// A device or a FIFO: it takes the bytes as they come, and cannot be replaced.
void WriteStraight(const fs::path& file, std::string_view bytes) {
    // Without a reader a FIFO would hold the program at the open; it fails at once instead.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        throw FileWriteError::FromSystem(file, errno);
    }
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    if (const int error = WriteAll(fd.Get(), bytes); error != 0) {
        throw FileWriteError::FromSystem(file, error);
    }
    if (const int error = fd.Close(); error != 0) {
        throw FileWriteError::FromSystem(file, error);
    }
}

// Creates a fresh file beside `file` with a name no other file has; its descriptor.
int CreateBeside(const fs::path& file, fs::path& temporary) {
    std::random_device device;
    for (int attempt = 0;; ++attempt) {
        temporary = file;
        temporary.replace_filename("." + file.filename().string() + ".part-" +
                                   std::to_string(device() % 1000000000u));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt >= 100) {
            return fd >= 0 ? fd : -errno;
        }
    }
}

// Writes the temporary file and renames it over `file`; the error number of the step that
// failed, or 0.
int WriteAndRename(const fs::path& file, const fs::path& temporary, Descriptor& fd,
                   std::string_view bytes) {
    // A file that was there keeps its permissions.
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
        ::fchmod(fd.Get(), old.st_mode & 07777);
    }
    if (const int error = WriteAll(fd.Get(), bytes); error != 0) {
        return error;
    }
    // On the disk before it takes the name, so a crash cannot leave the name on an empty file.
    if (::fsync(fd.Get()) != 0) {
        return errno;
    }
    if (const int error = fd.Close(); error != 0) {
        return error;
    }
    return ::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void WholeFile::Write(const fs::path& given, std::string_view bytes) {
    const fs::path file = Resolved(given);
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) {
            throw FileWriteError::FromSystem(given, EISDIR);
        }
        WriteStraight(given, bytes);
        return;
    }
    fs::path temporary;
    const int created = CreateBeside(file, temporary);
    if (created < 0) {
        throw FileWriteError::FromSystem(given, -created);
    }
    Descriptor fd(created);
    if (const int error = WriteAndRename(file, temporary, fd, bytes); error != 0) {
        ::unlink(temporary.c_str());
        throw FileWriteError::FromSystem(given, error);
    }
}

}  // namespace tf
