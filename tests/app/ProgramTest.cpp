#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "tests/app/TinyGame.h"
#include "tests/support/CommandRun.h"

namespace {

using ProgramRun = tf::testing::CommandRun;

// Runs the real program with the arguments; stdout and stderr together unless `streams` sends
// them elsewhere.
ProgramRun RunProgram(const std::string& arguments, const std::string& streams = "2>&1",
                      const std::string& prefix = "") {
    return tf::testing::RunCommand(prefix + std::string(TUNNELFALL_PROGRAM) + " " + arguments +
                                   " " + streams);
}

TEST(ProgramTest, HelpDescribesTheProgram) {
    const ProgramRun run = RunProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Usage: tunnelfall"), std::string::npos);
    EXPECT_NE(run.output.find("tunnelfall dig [FILE]"), std::string::npos);
}

TEST(ProgramTest, UnknownArgumentsAreRefusedWithExitCode2) {
    for (const char* arguments : {"--bogus", "fly", "dig --bogus", "dig a.json b.json"}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("tunnelfall: "), std::string::npos) << run.output;
    }
}

std::string Quoted(const std::filesystem::path& path) {
    return tf::testing::ShellQuoted(path.string());
}

std::string GameArguments(const tf::testing::TinyGame& game) {
    return "--headless --seed 3 --content " + Quoted(game.dir.Path() / "content") + " --data-dir " +
           Quoted(game.dir.Path() / "data");
}

TEST(ProgramTest, AHeadlessGamePrintsOneGameEndLine) {
    const tf::testing::TinyGame game;
    const auto replay = game.Write("win.json", tf::testing::TinyGame::WinningReplay);
    // Asked for, and without a display to open a window on.
    for (const std::string prefix : {"", "env -u DISPLAY -u WAYLAND_DISPLAY "}) {
        std::string arguments = GameArguments(game) + " --replay " + Quoted(replay) +
                                " --data-dir " + Quoted(game.dir.Path() / ("data" + prefix));
        if (!prefix.empty()) {
            arguments.erase(0, std::string("--headless ").size());
        }
        const ProgramRun run = RunProgram(arguments, "2>/dev/null", prefix);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output.rfind(R"({"event": "game-end", "outcome": "win", "template": 0, )"
                                   R"("counter": 1, "time": )",
                                   0),
                  0u)
            << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(ProgramTest, BadContentAndFilesExitWith2AndSayWhere) {
    const tf::testing::TinyGame game;
    const auto replay = game.Write("bad.json", R"({"events": [{"t": 0, "type": "up"}]})");
    const auto empty = game.dir.Path() / "empty";
    std::filesystem::create_directories(empty);
    struct Case {
        std::string arguments;
        std::string error;
    };
    const Case cases[] = {
        {GameArguments(game) + " --replay " + Quoted(replay), "bad.json: events[0]"},
        {GameArguments(game) + " --content " + Quoted(empty),
         (empty / "scenes/game.json").string() + ": the game scene is missing"},
        {GameArguments(game) + " --level-file " + Quoted(game.dir.Path() / "no.json"),
         "no.json: no such file"},
    };
    for (const Case& test : cases) {
        const ProgramRun run = RunProgram(test.arguments);
        EXPECT_EQ(run.exitCode, 2) << test.arguments;
        EXPECT_NE(run.output.find("tunnelfall: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(test.error), std::string::npos) << run.output;
    }
}

}  // namespace
