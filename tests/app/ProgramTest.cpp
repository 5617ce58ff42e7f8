#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Replay.h"
#include "flow/Persistence.h"
#include "platform/store/Preferences.h"
#include "tests/app/TinyGame.h"
#include "tests/support/CommandRun.h"
#include "tests/support/HeldStoreLock.h"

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

// One line that says what is wrong and where to look, not the whole help.
TEST(ProgramTest, AUsageErrorIsOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "tunnelfall: unknown option \"--bogus\" (see tunnelfall --help)\n"},
        {"--level -3",
         "tunnelfall: option --level expects a level counter, a whole number 0 or "
         "more, not \"-3\" (see tunnelfall --help)\n"},
        {"dig a.json b.json",
         "tunnelfall: dig reads one input file, not \"a.json\" and "
         "\"b.json\" (see tunnelfall --help)\n"},
    };
    for (const auto& [arguments, line] : cases) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(run.output, line);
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
    // Once a silently dropped event: a float cannot hold 1e39.
    const auto huge = game.Write("huge.json", R"({"events": [
        {"t": 0.5, "type": "down", "world": [0, 2]}, {"t": 0.6, "type": "drag", "world": [1e39, 0]},
        {"t": 0.7, "type": "up", "world": [0, 1]}]})");
    const auto off = game.Write("off.json", R"({"events": [
        {"t": 0.5, "type": "down", "world": [30, 0]}, {"t": 0.6, "type": "up", "world": [0, 1]}]})");
    const auto empty = game.dir.Path() / "empty";
    std::filesystem::create_directories(empty);
    struct Case {
        std::string arguments;
        std::string error;
    };
    const Case cases[] = {
        {GameArguments(game) + " --replay " + Quoted(replay), "bad.json: events[0]"},
        {GameArguments(game) + " --replay " + Quoted(huge),
         "huge.json: events[1].world: [1e+39, 0] is beyond the range of a point"},
        {GameArguments(game) + " --replay " + Quoted(off),
         "off.json: events[0].world: [30, 0] lies off the screen when it is due"},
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

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A display number with no server behind it, from `first` on (tests that run at the same time
// start apart).
std::string DeadDisplay(int first) {
    for (int number = first;; ++number) {
        const std::string name = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + name) &&
            !std::filesystem::exists("/tmp/.X" + name + "-lock")) {
            return ":" + name;
        }
    }
}

// A display that cannot be used says so and plays headless instead, and the run ends (it used
// to open an unseen window and run until killed). `timeout` ends a run that hangs (exit 124).
TEST(ProgramTest, AnUnusableDisplayFallsBackToTheHeadlessRun) {
    const tf::testing::TinyGame game;
    const std::string arguments = "--seed 3 --content " + Quoted(game.dir.Path() / "content") +
                                  " --data-dir " + Quoted(game.dir.Path() / "data");
    const std::string displays[] = {
        "env -u WAYLAND_DISPLAY DISPLAY=" + DeadDisplay(731) + " ",
        "env -u DISPLAY WAYLAND_DISPLAY=wayland-731 XDG_RUNTIME_DIR=/nonexistent ",
        // Only a driver that shows nothing.
        "env -u WAYLAND_DISPLAY DISPLAY=" + DeadDisplay(731) + " SDL_VIDEODRIVER=offscreen ",
    };
    for (const std::string& display : displays) {
        // SDL's video start leaves allocations of the system's display libraries behind.
        const ProgramRun run =
            RunProgram(arguments, "2>&1", "ASAN_OPTIONS=detect_leaks=0 " + display + "timeout 60 ");
        EXPECT_EQ(run.exitCode, 0) << display << run.output;
        EXPECT_NE(run.output.find("tunnelfall: no usable display ("), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("; running headless\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(R"({"event": "game-end", "outcome": "win")"), std::string::npos)
            << run.output;
    }
}

// Dug sideways, away from the goal: the game goes on after the last event.
constexpr const char* SideDig = R"({"events": [
    {"t": 0.3, "type": "down", "world": [2, 0]},
    {"t": 0.5, "type": "drag", "world": [4, 0]},
    {"t": 0.6, "type": "up", "world": [4, 0]}]})";

// Starts a long headless run recording to `record`, waits until the recording holds the
// replay's release, sends the signal and reports how the program ended ("exit N").
ProgramRun SignalledRun(const tf::testing::TinyGame& game, const std::string& signal,
                        const std::filesystem::path& record) {
    const auto replay = game.Write("side.json", SideDig);
    const std::string command =
        std::string(TUNNELFALL_PROGRAM) + " " + GameArguments(game) + " --replay " +
        Quoted(replay) + " --max-time 100000 --record " + Quoted(record) +
        " >/dev/null 2>&1 & pid=$!; tries=0; until grep -q '\"up\"' " + Quoted(record) +
        " 2>/dev/null || [ $tries -ge 1200 ]; do sleep 0.05; tries=$((tries+1)); done; kill -" +
        signal + " $pid; wait $pid; echo \"exit $?\"";
    return tf::testing::RunCommand(command);
}

// The recording is there whichever way the program ends, a kill -9 included.
TEST(ProgramTest, TheRecordingIsKeptWhenTheProgramIsStopped) {
    const std::pair<const char*, const char*> cases[] = {
        {"TERM", "exit 143"}, {"INT", "exit 130"}, {"KILL", "exit 137"}};
    for (const auto& [signal, ended] : cases) {
        const tf::testing::TinyGame game;
        const auto record = game.dir.Path() / "rec.json";
        const ProgramRun run = SignalledRun(game, signal, record);
        EXPECT_EQ(run.output, std::string(ended) + "\n") << signal;
        std::string error;
        const auto recorded = tf::Replay::Load(record, error);
        ASSERT_TRUE(recorded) << signal << ": " << error << "\n" << FileText(record);
        // The press, the moves between and the release.
        ASSERT_GT(recorded->events.size(), 3u) << signal;
        EXPECT_EQ(recorded->events.front().type, tf::ReplayEvent::Type::Down);
        EXPECT_EQ(recorded->events.back().type, tf::ReplayEvent::Type::Up);
        EXPECT_EQ(FileText(record), recorded->Write()) << signal;
    }
}

// The display going away ends the program inside the display library (exit 1); the recording
// made so far is still there and reads back.
TEST(ProgramTest, TheRecordingIsKeptWhenTheDisplayIsLost) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed (package xvfb, scripts/setup.sh)";
    }
    const tf::testing::TinyGame game;
    const auto record = game.dir.Path() / "rec.json";
    const auto replay = game.Write("side.json", SideDig);
    const std::string display = DeadDisplay(761);
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    const std::string command =
        "Xvfb " + display + " -nolisten tcp >/dev/null 2>&1 & x=$!; tries=0; until [ -e " + socket +
        " ] || [ $tries -ge 200 ]; do sleep 0.05; tries=$((tries+1)); done; " +
        "ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + display + " " + TUNNELFALL_PROGRAM +
        " --seed 3 --content " + Quoted(game.dir.Path() / "content") + " --data-dir " +
        Quoted(game.dir.Path() / "data") + " --replay " + Quoted(replay) +
        " --max-time 600 --record " + Quoted(record) +
        " >/dev/null 2>&1 & pid=$!; tries=0; until grep -q '\"up\"' " + Quoted(record) +
        " 2>/dev/null || [ $tries -ge 1200 ]; do sleep 0.05; tries=$((tries+1)); done; kill $x; " +
        "wait $pid; echo \"exit $?\"";
    const ProgramRun run = tf::testing::RunCommand(command);
    EXPECT_EQ(run.output, "exit 1\n");
    std::string error;
    const auto recorded = tf::Replay::Load(record, error);
    ASSERT_TRUE(recorded) << error << "\n" << FileText(record);
    ASSERT_GT(recorded->events.size(), 3u);
    EXPECT_EQ(recorded->events.back().type, tf::ReplayEvent::Type::Up);
}

// The demo plays on a store of its own: the player's stays as it was. A replay without a data
// folder is the player's own game and uses the player's store.
TEST(ProgramTest, TheHeadlessDemoLeavesThePlayersProgressAlone) {
    const tf::testing::TinyGame game;
    const auto xdg = game.dir.Path() / "xdg";
    const std::string environment =
        "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + Quoted(game.dir.Path() / "home") +
        " XDG_DATA_HOME=" + Quoted(xdg) + " ";
    const std::string content = "--seed 3 --content " + Quoted(game.dir.Path() / "content");
    const auto store = xdg / "tunnelfall" / std::string(tf::Preferences::FileName);

    const ProgramRun demo = RunProgram(content + " --level 4", "2>&1", environment);
    EXPECT_EQ(demo.exitCode, 0) << demo.output;
    EXPECT_NE(demo.output.find("tunnelfall: the headless demo plays on a throwaway preference "
                               "store"),
              std::string::npos)
        << demo.output;
    EXPECT_NE(demo.output.find(R"({"event": "game-end", "outcome": "win", "template": 0, )"
                               R"("counter": 5, )"),
              std::string::npos)
        << demo.output;
    EXPECT_FALSE(std::filesystem::exists(store));

    const auto replay = game.Write("win.json", tf::testing::TinyGame::WinningReplay);
    const ProgramRun played =
        RunProgram(content + " --headless --replay " + Quoted(replay), "2>&1", environment);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("throwaway"), std::string::npos) << played.output;
    ASSERT_TRUE(std::filesystem::exists(store));
    EXPECT_EQ(tf::Preferences(xdg / "tunnelfall").GetString(tf::Persistence::Key),
              R"({"currentLevel":1})");
}

// Started from anywhere, the program finds the content beside it.
TEST(ProgramTest, TheContentIsFoundFromAnyFolder) {
    const tf::testing::TinyGame game;
    const ProgramRun run =
        RunProgram("--headless --max-time 0.1 --data-dir " + Quoted(game.dir.Path() / "data"),
                   "2>&1", "cd " + Quoted(game.dir.Path()) + " && ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(R"({"event": "timeout")"), std::string::npos) << run.output;
}

// A win that cannot be saved ends the run with its own exit code, saying so; a --level that
// cannot be stored is an error naming the store.
TEST(ProgramTest, AFailedSaveEndsTheRunWithExitCode3) {
    if (!tf::testing::HeldStoreLock::Available()) {
        GTEST_SKIP() << "the sqlite3 shell is not installed (package sqlite3, scripts/setup.sh)";
    }
    const tf::testing::TinyGame game;
    const auto data = game.dir.Path() / "data";
    const auto file = data / std::string(tf::Preferences::FileName);
    tf::Preferences(data).SetString(tf::Persistence::Key, R"({"currentLevel":0})");
    const auto replay = game.Write("win.json", tf::testing::TinyGame::WinningReplay);
    const tf::testing::HeldStoreLock lock(file);
    ASSERT_TRUE(lock.Held());

    const ProgramRun won = RunProgram(GameArguments(game) + " --replay " + Quoted(replay));
    EXPECT_EQ(won.exitCode, 3) << won.output;
    EXPECT_NE(won.output.find(R"("counter": 1, "time": )"), std::string::npos) << won.output;
    EXPECT_NE(won.output.find(R"(, "saved": false})"), std::string::npos) << won.output;
    EXPECT_NE(won.output.find("tunnelfall: the progress was not saved: "), std::string::npos)
        << won.output;
    EXPECT_NE(won.output.find(file.string()), std::string::npos) << won.output;

    const ProgramRun forced = RunProgram(GameArguments(game) + " --level 4");
    EXPECT_EQ(forced.exitCode, 2) << forced.output;
    EXPECT_NE(forced.output.find("tunnelfall: --level 4: the level counter cannot be stored: "),
              std::string::npos)
        << forced.output;
    EXPECT_NE(forced.output.find(file.string()), std::string::npos) << forced.output;
    EXPECT_EQ(forced.output.find("internal error"), std::string::npos) << forced.output;
}

}  // namespace
