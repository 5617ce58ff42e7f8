#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/files/FileWriteError.h"
#include "platform/files/WholeFile.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

std::string Names(const std::filesystem::path& folder) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names += entry.path().filename().string() + " ";
    }
    return names;
}

// What the failed write said, or "" when it worked.
std::string Failure(const std::filesystem::path& file, const std::string& bytes) {
    try {
        WholeFile::Write(file, bytes);
        return "";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.File(), file);
        return error.Why();
    }
}

// A file size limit for the test's own process (ulimit -f), lifted again at the end.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit before_{};
};

TEST(WholeFileTest, AFileIsReplacedWholeKeepingItsPermissionsAndItsLink) {
    TempDir dir;
    const auto file = dir.Write("shot.png", "old");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    WholeFile::Write(file, "new picture");
    EXPECT_EQ(FileText(file), "new picture");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    // Written through a link, which stays a link.
    const auto link = dir.Path() / "latest.png";
    std::filesystem::create_symlink(file, link);
    WholeFile::Write(link, "newer");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileText(file), "newer");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

// A write that fails leaves the old file as it was and no part of the new one beside it.
TEST(WholeFileTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    TempDir dir;
    const auto file = dir.Write("shot.png", "the old picture");
    {
        const SizeLimit limit(4096);
        EXPECT_EQ(Failure(file, std::string(10000, 'x')),
                  "the file would pass the largest size allowed (the file size limit, ulimit -f)");
    }
    EXPECT_EQ(FileText(file), "the old picture");
    EXPECT_EQ(Names(dir.Path()), "shot.png ");
    EXPECT_EQ(Failure("/dev/full", "x"), "the disk is full");
    EXPECT_EQ(Failure(dir.Path(), "x"), "it is a folder");
    EXPECT_EQ(Failure(dir.Path() / "no" / "shot.png", "x"), "No such file or directory");
}

// A device or FIFO takes the bytes straight; a FIFO nobody reads fails at once.
TEST(WholeFileTest, ADeviceOrFifoIsWrittenStraight) {
    TempDir dir;
    EXPECT_EQ(Failure("/dev/null", "picture"), "");
    const auto fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Failure(fifo, "picture"),
              "nothing reads from it (a FIFO or device without a reader)");
    EXPECT_EQ(Names(dir.Path()), "fifo ");
}

}  // namespace
}  // namespace tf::testing
