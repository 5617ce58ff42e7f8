#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/CommandRun.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// The levels of the game scene, in play order.
const char* const Levels[] = {"level01", "level02", "level03", "level04", "level05", "level06",
                              "level07", "level08", "level09", "level10", "level11",
                              "level12"};

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::string Quoted(const std::string& text) {
    return tf::testing::ShellQuoted(text);
}

struct GameRun {
    int exitCode = -1;
    std::string output;
    // The line the program prints when the game ends or times out.
    std::string result;
};

// Plays one level headless from the source folder, so that content paths are the game's own.
GameRun Play(const std::string& level, const std::string& replay, const TempDir& data) {
    const std::string command =
        "cd " + Quoted(SourceDir().string()) + " && " + Quoted(TUNNELFALL_PROGRAM) +
        " --headless --level-file " + Quoted("content/levels/" + level + ".json") + " --replay " +
        Quoted(replay) + " --data-dir " + Quoted(data.Path().string()) + " --max-time 30 2>&1";
    const tf::testing::CommandRun ran = tf::testing::RunCommand(command);
    GameRun run{ran.exitCode, ran.output, {}};
    // The last line the program prints about the game.
    const std::size_t at = ran.output.rfind("{\"event\"");
    if (at != std::string::npos) {
        run.result = ran.output.substr(at, ran.output.find('\n', at) - at);
    }
    return run;
}

class LevelSolutionTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelSolutionTest, TheSolutionWins) {
    const std::string level = GetParam();
    TempDir data;
    const GameRun run = Play(level, "content/levels/" + level + ".solution.json", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.result.find("\"event\": \"game-end\""), std::string::npos) << run.output;
    EXPECT_NE(run.result.find("\"outcome\": \"win\""), std::string::npos) << run.output;
}

TEST_P(LevelSolutionTest, DoingNothingDoesNotWin) {
    const std::string level = GetParam();
    TempDir data;
    const auto replay = data.Path() / "nothing.json";
    std::ofstream(replay) << R"({"events": []})";
    const GameRun run = Play(level, replay.string(), data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(run.result.empty()) << run.output;
    EXPECT_EQ(run.result.find("\"outcome\": \"win\""), std::string::npos) << run.output;
    const bool timedOut = run.result.find("\"event\": \"timeout\"") != std::string::npos;
    const bool lost = run.result.find("\"outcome\": \"lose\"") != std::string::npos;
    EXPECT_TRUE(timedOut || lost) << run.result;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolutionTest, ::testing::ValuesIn(Levels),
                         [](const auto& param) { return std::string(param.param); });

TEST(LevelFilesTest, EveryLevelShipsItsSolutionAndIsInTheGame) {
    const auto folder = SourceDir() / "content" / "levels";
    const std::set<std::string> played(std::begin(Levels), std::end(Levels));
    std::ifstream sceneFile(SourceDir() / "content" / "scenes" / "game.json");
    std::string scene;
    for (std::string line; std::getline(sceneFile, line);) {
        scene += line + "\n";
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".solution.json";
        if (entry.path().extension() != ".json" ||
            (file.size() > suffix.size() &&
             file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)) {
            continue;
        }
        const std::string level = entry.path().stem().string();
        EXPECT_TRUE(std::filesystem::exists(folder / (level + suffix))) << level;
        EXPECT_TRUE(played.count(level) == 1) << level << " is not played by this test";
        EXPECT_NE(scene.find("\"levels/" + level + ".json\""), std::string::npos)
            << level << " is not in the game scene's level list";
    }
}

}  // namespace
}  // namespace tf::testing
