/*
 * Builds one directory entry of each kind and checks the description FileCheck::NotAFile gives for
 * it, where an empty optional means the name can be read as a regular file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files/FileCheck.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// A name given for a file to read says what it is when it is not one.
TEST(FileCheckTest, ANameThatIsNoFileSaysWhatItIs) {
    TempDir dir;
    const auto file = dir.Write("level.json", "{}");
    std::filesystem::create_directory(dir.Path() / "folder");
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(file, dir.Path() / "link");
    // The target is never created, and a symlink may be made without one. This keeps a dangling
    // link apart from a name that does not exist at all, which has its own message.
    std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "broken");
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"level.json", std::nullopt},
        {"link", std::nullopt},
        {"folder", "is a folder, not a file"},
        {"fifo", "is not a regular file (a FIFO, a device or a socket)"},
        {"none.json", "no such file"},
        {"broken", "is a link to nothing (no such file)"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(FileCheck::NotAFile(dir.Path() / name), expected) << name;
    }
    // A character device shares its message with the FIFO above.
    EXPECT_EQ(FileCheck::NotAFile("/dev/null"),
              "is not a regular file (a FIFO, a device or a socket)");
}

}  // namespace
}  // namespace tf::testing
