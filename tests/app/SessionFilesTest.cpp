/*
 * Checks how SessionFiles finds the content folder for a run and how it turns a level file
 * argument into a path inside that folder. The fixture makes a fresh temporary "here" folder
 * current, so a relative path such as "content" resolves only against what a test has put there.
 * Tests lay out minimal content with MakeContent, call the lookups, and compare the returned path
 * or the whole error text. Steps within a test are ordered, since a folder added later changes
 * what the next lookup finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/BadInput.h"
#include "app/SessionFiles.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

constexpr const char* Scene = "scenes/game.json";

// The stream is a temporary that closes at the end of its statement, so the scene is on disk
// before the caller looks for it.
void MakeContent(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / Scene) << "{}";
}

// Runs in a folder of its own, so the current folder's "content" is known.
class SessionFilesTest : public ::testing::Test {
protected:
    // dir is declared before previous_, so the temporary folder exists and the old current folder
    // is saved before the body moves into "here".
    SessionFilesTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir.Path() / "here");
        std::filesystem::current_path(dir.Path() / "here");
    }
    // The current folder belongs to the whole process, so later tests would inherit it. This body
    // runs before dir's destructor, so the process has left the temporary folder by then.
    ~SessionFilesTest() override { std::filesystem::current_path(previous_); }

    TempDir dir;

private:
    std::filesystem::path previous_;
};

TEST_F(SessionFilesTest, WithoutContentGivenItIsFoundBesideTheProgram) {
    const auto tree = dir.Path() / "tree";
    const auto installed = dir.Path() / "installed";
    MakeContent(tree / "content");
    MakeContent(installed / "share/tunnelfall/content");
    // build/release/tunnelfall in a source tree, and bin/tunnelfall installed.
    EXPECT_EQ(SessionFiles::FindContent(std::nullopt, Scene, tree / "build/release"),
              tree / "content");
    // One step up from installed/bin leads to share/tunnelfall/content; the source tree case above
    // takes two steps up from build/release.
    EXPECT_EQ(SessionFiles::FindContent(std::nullopt, Scene, installed / "bin"),
              installed / "share/tunnelfall/content");
    // The current folder's content comes first.
    MakeContent(dir.Path() / "here/content");
    EXPECT_EQ(SessionFiles::FindContent(std::nullopt, Scene, tree / "build/release"), "content");
}

TEST_F(SessionFilesTest, TheErrorNamesEveryFolderTried) {
    const auto program = dir.Path() / "tree/build/release";
    // A content folder without the scene is not the game's.
    std::filesystem::create_directories(dir.Path() / "here/content");
    try {
        SessionFiles::FindContent(std::nullopt, Scene, program);
        FAIL() << "no content should be found";
    } catch (const BadInput& error) {
        // The folders are listed in the order they are tried: the current one, two steps above the
        // program, then the share folder one step above it.
        const std::string expected =
            "no content folder with scenes/game.json found; tried \"content\", \"" +
            (dir.Path() / "tree/content").string() + "\", \"" +
            (dir.Path() / "tree/build/share/tunnelfall/content").string() +
            "\" (give one with --content DIR)";
        EXPECT_EQ(error.what(), expected);
    }
    // A folder given is the only one looked at.
    MakeContent(dir.Path() / "tree/content");
    EXPECT_THROW(SessionFiles::FindContent(dir.Path() / "none", Scene, program), BadInput);
}

TEST_F(SessionFilesTest, ALevelFileIsTakenFromHereOrFromTheContentFolder) {
    const auto content = dir.Path() / "here/content";
    MakeContent(content);
    std::filesystem::create_directories(content / "levels");
    std::ofstream(content / "levels/a.json") << "{}";
    std::ofstream(dir.Path() / "here/b.json") << "{}";
    // Three spellings of one file, from the current folder, from the content folder and absolute,
    // must all give the path relative to the content folder.
    EXPECT_EQ(SessionFiles::LevelPath(content, "content/levels/a.json"), "levels/a.json");
    EXPECT_EQ(SessionFiles::LevelPath(content, "levels/a.json"), "levels/a.json");
    EXPECT_EQ(SessionFiles::LevelPath(content, content / "levels/a.json"), "levels/a.json");
    try {
        SessionFiles::LevelPath(content, "levels/c.json");
        FAIL() << "levels/c.json does not exist";
    } catch (const BadInput& error) {
        EXPECT_EQ(std::string(error.what()),
                  "--level-file levels/c.json: no such file (looked for \"levels/c.json\" and \"" +
                      (content / "levels/c.json").string() + "\")");
    }
    // Here, but not in the content folder: its references would not resolve.
    EXPECT_THROW(SessionFiles::LevelPath(content, "b.json"), BadInput);
}

}  // namespace
}  // namespace tf::testing
