/*
 * This test runs the real program on a copy of the content in which the game scene is listed as
 * one of its own levels. It expects exit code 2 and a message that names the exact list entry at
 * fault. The edit is made on the text of the scene, and the index expected in the message is
 * worked out from that same text, so the test does not depend on how many levels are listed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/CommandRun.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

fs::path SourceDir() {
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(TUNNELFALL_SOURCE_ROOT);
}

// The game scene, given itself as one more level, once nested copies of itself without end.
TEST(SceneLoopTest, AGameSceneThatListsItselfAsALevelIsRefusedNamingTheField) {
    TempDir folder;
    const fs::path content = folder.Path() / "content";
    // Work on a copy, because the scene file is overwritten below.
    fs::copy(SourceDir() / "content", content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes" / "game.json";
    std::stringstream text;
    text << std::ifstream(scene).rdbuf();
    std::string edited = text.str();
    // Append the scene to the end of the level list, whatever the list holds.
    const auto list = edited.find("\"levelsTemplates\"");
    ASSERT_NE(list, std::string::npos) << "the scene has no level list";
    const auto end = edited.find(']', list);
    ASSERT_NE(end, std::string::npos);
    const std::string entries = edited.substr(list, end - list);
    // Commas plus one gives the number of entries, which is also the zero-based index of the one
    // appended: 9 commas mean 10 entries, so the new one is levelsTemplates[10]. This needs a list
    // that is not empty and entries without commas in them.
    const auto listed = std::count(entries.begin(), entries.end(), ',') + 1;
    edited.insert(end, ", \"scenes/game.json\"");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the program starts.
    std::ofstream(scene, std::ios::trunc) << edited;

    // The error stream is merged into the output, so the message is found whichever stream it is
    // written to.
    const CommandRun run = RunCommand(
        ShellQuoted(TUNNELFALL_PROGRAM) + " --headless --content " + ShellQuoted(content.string()) +
        " --data-dir " + ShellQuoted((folder.Path() / "data").string()) + " --max-time 5 2>&1");

    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("scenes/game.json: object \"Game/GameplayManager\", "
                                      "component \"GameplayManager\", field "
                                      "\"levelsTemplates[" +
                                      std::to_string(listed) +
                                      "]\": template \"scenes/game.json\" instantiates itself"));
}

}  // namespace
}  // namespace tf::testing
