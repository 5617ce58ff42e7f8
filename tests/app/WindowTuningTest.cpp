#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/Preferences.h"
#include "tests/support/CommandRun.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// Drives the program's window under Xvfb with real X pointer and key events (xdotool): opens the
// panel with the settings button, clicks "Dig radius", types 1.2, moves back over the "2",
// selects the point with shift+left, erases it, submits and closes. The window is half the
// reference screen, so window pixels are half the screen's, counted from the top.
constexpr const char* Script = R"(
"$PROGRAM" --content "$CONTENT" --data-dir "$DATA" --max-time 7 --record "$RECORD" \
    >/dev/null 2>&1 &
game=$!
win=$(timeout 20 xdotool search --sync --name '^Tunnelfall$' | head -n 1)
[ -n "$win" ] || { kill "$game"; exit 9; }
sleep 1
click() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.4; }
click 30 30
click 180 281
xdotool type --delay 80 '1.2'
sleep 0.2
xdotool key Left shift+Left BackSpace
sleep 0.2
xdotool key Return
sleep 0.3
click 265 572
wait "$game"
)";

TEST(WindowTuningTest, APlayerEditsARowByKeyboardInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") !=
        0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb, xdotool; "
                        "scripts/setup.sh)";
    }
    const char* source = std::getenv("TUNNELFALL_SOURCE_DIR");
    const std::filesystem::path content =
        std::filesystem::path(source != nullptr ? source : ".") / "content";
    TempDir dir;
    const auto script = dir.Path() / "play.sh";
    std::ofstream(script) << Script;
    const auto record = dir.Path() / "typed.json";
    // SDL's video start leaves allocations of the system's display libraries behind.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 LC_ALL=C PROGRAM=" + ShellQuoted(TUNNELFALL_PROGRAM) +
        " CONTENT=" + ShellQuoted(content.string()) +
        " DATA=" + ShellQuoted((dir.Path() / "window").string()) +
        " RECORD=" + ShellQuoted(record.string()) + " xvfb-run -a sh " +
        ShellQuoted(script.string()) + " 2>&1";
    const CommandRun run = RunCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Preferences(dir.Path() / "window").GetFloat("digRadius", -1.0f), 12.0f);

    // The recording, keys and text with it, replays headless to the same edit.
    const std::string replay = "ASAN_OPTIONS=detect_leaks=0 LC_ALL=C " +
                               ShellQuoted(TUNNELFALL_PROGRAM) + " --headless --content " +
                               ShellQuoted(content.string()) + " --data-dir " +
                               ShellQuoted((dir.Path() / "replayed").string()) + " --replay " +
                               ShellQuoted(record.string()) + " --max-time 5 2>&1";
    const CommandRun again = RunCommand(replay);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Preferences(dir.Path() / "replayed").GetFloat("digRadius", -1.0f), 12.0f);
}

}  // namespace
}  // namespace tf::testing
