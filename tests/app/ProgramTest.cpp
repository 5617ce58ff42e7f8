#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "flow/Persistence.h"
#include "platform/store/Preferences.h"
#include "tests/app/TinyGame.h"
#include "tests/support/CommandRun.h"
#include "tests/support/FileText.h"
#include "tests/support/HeldStoreLock.h"
#include "tests/support/ShellWait.h"

namespace {

using tf::testing::FileText;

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
    // Once "no such file" for both, and a FIFO would have held the program reading it.
    const auto fifo = game.dir.Path() / "level.fifo";
    ASSERT_EQ(std::system(("mkfifo " + Quoted(fifo)).c_str()), 0);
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
        {GameArguments(game) + " --level-file " + Quoted(empty),
         "--level-file " + empty.string() + ": is a folder, not a file"},
        {GameArguments(game) + " --level-file " + Quoted(fifo),
         "level.fifo: is not a regular file (a FIFO, a device or a socket)"},
        {GameArguments(game) + " --replay " + Quoted(empty),
         empty.string() + ": is a folder, not a file"},
    };
    for (const Case& test : cases) {
        const ProgramRun run = RunProgram(test.arguments);
        EXPECT_EQ(run.exitCode, 2) << test.arguments;
        EXPECT_NE(run.output.find("tunnelfall: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(test.error), std::string::npos) << run.output;
    }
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
        const auto recorded = tf::Replay::Load(record);
        ASSERT_TRUE(recorded) << signal << ": " << recorded.Message() << "\n" << FileText(record);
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
    const std::string command =
        std::string(tf::testing::ShellWait) + "start_display || exit 9; " +
        "ASAN_OPTIONS=detect_leaks=0 " + TUNNELFALL_PROGRAM + " --seed 3 --content " +
        Quoted(game.dir.Path() / "content") + " --data-dir " + Quoted(game.dir.Path() / "data") +
        " --replay " + Quoted(replay) + " --max-time 600 --record " + Quoted(record) +
        " >/dev/null 2>&1 & pid=$!; wait_until 'the release in the recording' grep -q '\"up\"' " +
        Quoted(record) + "; kill $xvfb; wait $pid; echo \"exit $?\"";
    const ProgramRun run = tf::testing::RunCommand(command);
    EXPECT_EQ(run.output, "exit 1\n");
    const auto recorded = tf::Replay::Load(record);
    ASSERT_TRUE(recorded) << recorded.Message() << "\n" << FileText(record);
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

using tf::testing::TinyGame;

// The tiny level with `holes` pre-cut holes in rows across its ground: the ground cuts them all
// in the level's first frame, which takes long (many seconds for a few hundred).
// A copy of the shipped content beside `dir` with one more level: the first level with a crowd
// of droplets poured into one spot above it. Every droplet overlaps every other, so each frame
// takes minutes (1,900 droplets, the most a level may hold).
std::filesystem::path ContentWithACrowd(const std::filesystem::path& dir, int droplets) {
    const char* source = std::getenv("TUNNELFALL_SOURCE_DIR");
    const auto content = dir / "shipped";
    std::filesystem::copy(std::filesystem::path(source != nullptr ? source : ".") / "content",
                          content, std::filesystem::copy_options::recursive);
    std::ifstream in(content / "levels" / "level01.json");
    std::string level((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string crowd;
    for (int i = 0; i < droplets; ++i) {
        crowd += R"({"name": "Crowd)" + std::to_string(i) +
                 R"(", "template": "actors/droplet.json", "position": [)" +
                 std::to_string(0.001 * (i % 10)) + ", " + std::to_string(3.0 + 0.001 * (i / 10)) +
                 ", 0]}, ";
    }
    // The droplets open the level's list of children.
    const std::string children = R"("children": [)";
    level.insert(level.find(children) + children.size(), crowd);
    std::ofstream(content / "levels" / "crowd.json") << level;
    return content;
}

// A stop signal is seen between frames; one that comes in a long frame (or while the game loads)
// ends the program within about a second all the same, saying so, with the exit code of the
// signal and the recording kept. It used to wait for the frame to end: minutes for this level.
TEST(ProgramTest, AStopSignalEndsTheRunInALongFrame) {
    const std::pair<const char*, const char*> cases[] = {{"TERM", "SIGTERM"}, {"INT", "SIGINT"}};
    for (const auto& [signal, name] : cases) {
        const TinyGame game;
        const auto content = ContentWithACrowd(game.dir.Path(), 1900);
        const auto record = game.dir.Path() / "rec.json";
        const auto errors = game.dir.Path() / "errors.txt";
        // The recording is made just before the first frame, the one that steps the crowd; the
        // signal comes once that frame has worked for two seconds (of processor time, in clock
        // ticks), and a run that does not stop is killed after a minute.
        const std::string command =
            std::string(tf::testing::ShellWait) + TUNNELFALL_PROGRAM + " --headless --seed 3" +
            " --content " + Quoted(content) + " --data-dir " + Quoted(game.dir.Path() / "data") +
            " --level-file levels/crowd.json --record " + Quoted(record) + " >/dev/null 2>" +
            Quoted(errors) + " & pid=$!; wait_until 'the recording' test -s " + Quoted(record) +
            " || exit 9; wait_until 'two seconds of work in the first frame' awk '{ exit !($14 > "
            "200) }' /proc/$pid/stat || exit 9; (sleep 60; kill -KILL $pid) >/dev/null 2>&1 &" +
            " watchdog=$!; start=$(date +%s%N); kill -" + signal +
            " $pid; wait $pid; code=$?; end=$(date +%s%N); kill $watchdog 2>/dev/null;" +
            " echo \"exit $code after $(( (end - start) / 1000000 )) ms\"";
        const tf::testing::CommandRun run = tf::testing::RunCommand(command);
        int code = 0;
        long milliseconds = 0;
        ASSERT_EQ(std::sscanf(run.output.c_str(), "exit %d after %ld ms", &code, &milliseconds), 2)
            << run.output;
        EXPECT_EQ(code, 128 + (std::string(signal) == "TERM" ? 15 : 2));
        // About a second, with room for a busy machine.
        EXPECT_LT(milliseconds, 15000) << signal;
        EXPECT_NE(FileText(errors).find(std::string("tunnelfall: stopped by ") + name),
                  std::string::npos)
            << FileText(errors);
        const auto recorded = tf::Replay::Load(record);
        EXPECT_TRUE(recorded) << recorded.Message() << "\n" << FileText(record);
    }
}

// A shell command that runs the program with the arguments under a file size limit of
// `kilobytes` (ulimit -f), then says how it ended.
std::string Limited(int kilobytes, const std::string& arguments) {
    return "prlimit --fsize=" + std::to_string(kilobytes * 1024) + " " + TUNNELFALL_PROGRAM + " " +
           arguments + " 2>&1; echo \"exit $?\"";
}

// Names of the files in the folder, as a sorted list.
std::string FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) {
        list += name + " ";
    }
    return list;
}

// A screenshot or recording that cannot be written is an error naming the file and what
// happened, with exit code 1 (2 when the recording cannot even be started). A screenshot is
// written whole or not at all: a file it replaces stays as it was. Past a file size limit the
// program used to die of SIGXFSZ without a word.
TEST(ProgramTest, AnOutputThatCannotBeWrittenIsAnErrorAndLeavesNoCutOffFile) {
    const TinyGame game;
    const std::string arguments = GameArguments(game) + " --max-time 0.2";
    // The store is made first, without a limit: its files are larger than the limit below.
    ASSERT_EQ(RunProgram(arguments).exitCode, 0);

    // The option's file on a full disk: the run ends with the exit code and says so.
    const auto onAFullDisk = [&](const std::string& option, int exitCode) {
        const ProgramRun full = RunProgram(arguments + " " + option + " /dev/full");
        EXPECT_EQ(full.exitCode, exitCode) << full.output;
        EXPECT_NE(full.output.find("tunnelfall: " + option +
                                   " /dev/full: cannot be written: the disk is full"),
                  std::string::npos)
            << full.output;
    };
    onAFullDisk("--screenshot", 1);

    // The shipped game's picture is well over 64 kB; the store's files are not.
    const char* source = std::getenv("TUNNELFALL_SOURCE_DIR");
    const std::string shipped =
        "--headless --max-time 0.2 --content " +
        Quoted(std::filesystem::path(source != nullptr ? source : ".") / "content") +
        " --data-dir " + Quoted(game.dir.Path() / "shipped");
    ASSERT_EQ(RunProgram(shipped).exitCode, 0);
    const auto shots = game.dir.Path() / "shots";
    std::filesystem::create_directories(shots);
    const auto shot = shots / "shot.png";
    std::ofstream(shot) << "the old picture";
    const ProgramRun limited =
        tf::testing::RunCommand(Limited(64, shipped + " --screenshot " + Quoted(shot)));
    EXPECT_NE(limited.output.find("tunnelfall: --screenshot " + shot.string() +
                                  ": cannot be written: the file would pass the largest size "
                                  "allowed (the file size limit, ulimit -f)"),
              std::string::npos)
        << limited.output;
    EXPECT_NE(limited.output.find("exit 1\n"), std::string::npos) << limited.output;
    EXPECT_TRUE(FileText(shot) == "the old picture") << "the old picture was replaced";
    EXPECT_EQ(FilesIn(shots), "shot.png ");

    // The game's result lines are written output too.
    const ProgramRun lines = RunProgram(arguments, "2>&1 >/dev/full");
    EXPECT_EQ(lines.exitCode, 1) << lines.output;
    EXPECT_EQ(lines.output,
              "tunnelfall: the standard output cannot be written: the disk is full\n");

    onAFullDisk("--record", 2);
}

// A recording that runs into the limit halfway stops growing, says so, and still holds a whole
// replay of the events before.
TEST(ProgramTest, ARecordingThatRunsOutOfRoomKeepsAWholeReplay) {
    const TinyGame game;
    // One drag a frame for 15 seconds, sideways, away from the goal: more than 40 kB of events.
    const auto replay = game.Write("long.json", R"({"events": [
        {"t": 0.3, "type": "down", "world": [2, 0]},
        {"t": 15, "type": "drag", "world": [4, 0]},
        {"t": 15.1, "type": "up", "world": [4, 0]}]})");
    const std::string arguments = GameArguments(game) + " --max-time 16 --replay " + Quoted(replay);
    ASSERT_EQ(RunProgram(GameArguments(game) + " --max-time 0.1").exitCode, 0);
    const auto record = game.dir.Path() / "rec.json";
    const ProgramRun run =
        tf::testing::RunCommand(Limited(40, arguments + " --record " + Quoted(record)));
    EXPECT_NE(run.output.find(R"({"event": "timeout")"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tunnelfall: --record " + record.string() +
                              ": cannot be written: the file would pass the largest size allowed"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("exit 1\n"), std::string::npos) << run.output;
    const auto kept = tf::Replay::Load(record);
    ASSERT_TRUE(kept) << kept.Message();
    EXPECT_GT(kept->events.size(), 100u);
    EXPECT_EQ(FileText(record), kept->Write());
    EXPECT_LE(std::filesystem::file_size(record), 40u * 1024u);
}

// A disk too full for the store says so (it used to say "cannot read ... disk I/O error"): a
// small file system of its own, mounted in a namespace of the test's own.
TEST(ProgramTest, AStoreOnAFullDiskSaysTheDiskIsFull) {
    const TinyGame game;
    const auto disk = game.dir.Path() / "disk";
    std::filesystem::create_directories(disk);
    if (std::system(("unshare -Urm sh -c 'mount -t tmpfs -o size=64k tmpfs " + Quoted(disk) +
                     "' >/dev/null 2>&1")
                        .c_str()) != 0) {
        GTEST_SKIP() << "no mount namespace to make a small disk in (unshare -Urm)";
    }
    // The store is made with room, then the disk is filled all but a few kilobytes.
    const std::string program =
        std::string(TUNNELFALL_PROGRAM) + " --headless --seed 3 --content " +
        Quoted(game.dir.Path() / "content") + " --max-time 0.1 --data-dir " + Quoted(disk / "data");
    const std::string script =
        "mount -t tmpfs -o size=64k tmpfs " + Quoted(disk) + " && " + program +
        " >/dev/null 2>&1 && dd if=/dev/zero of=" + Quoted(disk / "fill") +
        " bs=1k count=56 2>/dev/null; " + program + " --level 2 2>&1; echo \"exit $?\"";
    const ProgramRun run =
        tf::testing::RunCommand("unshare -Urm sh -c " + tf::testing::ShellQuoted(script));
    EXPECT_NE(
        run.output.find("tunnelfall: preference store: Preferences: cannot write '" +
                        (disk / "data" / "preferences.sqlite").string() + "': the disk is full"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("cannot read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit 2\n"), std::string::npos) << run.output;
}

// A malformed progress record is reported once a start, not by every part that reads it.
TEST(ProgramTest, AMalformedProgressRecordIsReportedOnce) {
    const TinyGame game;
    tf::Preferences(game.dir.Path() / "data").SetString(tf::Persistence::Key, "{\"currentLevel\":");
    const ProgramRun run = RunProgram(GameArguments(game) + " --max-time 0.1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t reports = 0;
    for (std::size_t at = run.output.find("is malformed"); at != std::string::npos;
         at = run.output.find("is malformed", at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 1u) << run.output;
}

}  // namespace
