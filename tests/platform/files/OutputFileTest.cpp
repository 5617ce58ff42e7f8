/*
 * Checks that OutputFile puts bytes at given offsets of a file at once, and that a target which
 * cannot take them ends in a FileWriteError, either on opening or on writing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/FileWriteError.h"
#include "platform/files/OutputFile.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// Opening empties the old content. The second write starts at offset 1, replacing the closing
// bracket and growing the file to six bytes; Resize(2) then cuts it to the first two. Each read
// happens while the output is still open, so bytes held back until closing would fail here.
TEST(OutputFileTest, WritesGoStraightIntoTheFileAtTheirPlace) {
    TempDir dir;
    const auto file = dir.Write("rec.json", "an older recording, longer than the new one");
    OutputFile output(file);
    EXPECT_EQ(FileText(file), "");
    output.WriteAt(0, "[]");
    EXPECT_EQ(FileText(file), "[]");
    output.WriteAt(1, "1, 2]");
    EXPECT_EQ(FileText(file), "[1, 2]");
    output.Resize(2);
    EXPECT_EQ(FileText(file), "[1");
}

TEST(OutputFileTest, AFileThatCannotTakeTheBytesSaysWhy) {
    TempDir dir;
    // On Linux this device opens normally and refuses every write for lack of space, so the error
    // has to come from WriteAt.
    OutputFile full("/dev/full");
    try {
        full.WriteAt(0, "x");
        FAIL() << "/dev/full took a byte";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.Why(), "the disk is full");
        EXPECT_EQ(std::string(error.what()), "cannot write \"/dev/full\": the disk is full");
    }
    // A FIFO nobody reads would have held the program at the open.
    const auto fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(OutputFile{fifo}, FileWriteError);
    EXPECT_THROW(OutputFile{dir.Path()}, FileWriteError);
}

}  // namespace
}  // namespace tf::testing
