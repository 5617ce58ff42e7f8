#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Replay.h"
#include "platform/store/Preferences.h"
#include "tests/support/CommandRun.h"
#include "tests/support/FileText.h"
#include "tests/support/ShellWait.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// Drives the program's window under Xvfb with real X pointer and key events (xdotool): opens the
// panel with the settings button, clicks "Dig radius", types 1.2, moves back over the "2",
// selects the point with shift+left, erases it, submits and closes. The window is half the
// reference screen, so window pixels are half the screen's, counted from the top.
//
// Each step waits until the game has taken the one before. What the program took is in its
// recording, written as it goes, one event a line with the time of the frame that took it. A
// step's effect (the panel open, the row editing) comes in the frame that took it; so once a
// harmless key (ctrl+a, select all: it does nothing outside a text and keeps an edited text
// selected) shows up with a later frame's time, that frame has begun after it, and SDL's typing
// follows the editing from then on.
constexpr const char* Script = R"sh(
trap 'kill "$game" "$xvfb" 2>/dev/null' EXIT
start_display || exit 9
"$PROGRAM" --content "$CONTENT" --data-dir "$DATA" --record "$RECORD" >/dev/null 2>"$LOG" &
game=$!
win=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tunnelfall$' | head -n 1)
[ -n "$win" ] || { echo "no window" >&2; exit 9; }

count() { n=$(grep -c -- "$1" "$RECORD" 2>/dev/null); echo "${n:-0}"; }
more() { [ "$(count "$1")" -gt "$2" ]; }
time_of_last() { sed -n "/$1/s/^  {\"t\": \\([^,]*\\),.*/\\1/p" "$RECORD" | tail -n 1; }
later() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# settle: every event recorded so far has gone through a whole frame of the game.
settle() {
    before=$(time_of_last '"t"')
    while :; do
        n=$(count '"selectAll"')
        xdotool key ctrl+a
        wait_until "a key press in the recording" more '"selectAll"' "$n" || exit 9
        later "$(time_of_last '"selectAll"')" "${before:--1}" && return 0
    done
}
# click X Y: a press and a release at the window's point, each in the recording, then settled.
click() {
    xdotool mousemove --window "$win" "$1" "$2"
    n=$(count '"down"')
    xdotool mousedown 1
    wait_until "the press at $1 $2 in the recording" more '"down"' "$n" || exit 9
    n=$(count '"up"')
    xdotool mouseup 1
    wait_until "the release at $1 $2 in the recording" more '"up"' "$n" || exit 9
    settle
}
typed() { sed -n 's/.*"type": "text", "text": "\([^"]*\)".*/\1/p' "$RECORD" | tr -d '\n'; }
is_typed() { [ "$(typed)" = "$1" ]; }

wait_until "the recording" test -s "$RECORD" || exit 9
# The game's frames run, and the first of them has set up the level.
settle
settle
click 30 30
click 180 281
xdotool type --delay 80 '1.2'
wait_until "the typed text in the recording" is_typed '1.2' || exit 9
xdotool key Left shift+Left BackSpace
wait_until "the erasing key in the recording" more '"backspace"' 0 || exit 9
xdotool key Return
wait_until "the submitting key in the recording" more '"submit"' 0 || exit 9
settle
click 265 572
kill -TERM "$game"
wait "$game"
echo "exit $?"
)sh";

TEST(WindowTuningTest, APlayerEditsARowByKeyboardInTheWindow) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (packages xvfb, xdotool; "
                        "scripts/setup.sh)";
    }
    const char* source = std::getenv("TUNNELFALL_SOURCE_DIR");
    const std::filesystem::path content =
        std::filesystem::path(source != nullptr ? source : ".") / "content";
    TempDir dir;
    const auto script = dir.Path() / "play.sh";
    std::ofstream(script) << ShellWait << Script;
    const auto record = dir.Path() / "typed.json";
    const auto log = dir.Path() / "game.log";
    // SDL's video start leaves allocations of the system's display libraries behind.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 LC_ALL=C PROGRAM=" + ShellQuoted(TUNNELFALL_PROGRAM) +
        " CONTENT=" + ShellQuoted(content.string()) +
        " DATA=" + ShellQuoted((dir.Path() / "window").string()) +
        " RECORD=" + ShellQuoted(record.string()) + " LOG=" + ShellQuoted(log.string()) + " sh " +
        ShellQuoted(script.string()) + " 2>&1";
    const CommandRun run = RunCommand(command);
    // Played to the end and stopped by the script, as a player would close it.
    ASSERT_EQ(run.output, "exit 143\n") << run.output << FileText(log) << FileText(record);
    EXPECT_EQ(Preferences(dir.Path() / "window").GetFloat("digRadius", -1.0f), 12.0f);
    const auto recorded = Replay::Load(record);
    ASSERT_TRUE(recorded) << recorded.Message();
    ASSERT_FALSE(recorded->events.empty());

    // The recording, keys and text with it, replays headless to the same edit.
    const std::string replay = "ASAN_OPTIONS=detect_leaks=0 LC_ALL=C " +
                               ShellQuoted(TUNNELFALL_PROGRAM) + " --headless --content " +
                               ShellQuoted(content.string()) + " --data-dir " +
                               ShellQuoted((dir.Path() / "replayed").string()) + " --replay " +
                               ShellQuoted(record.string()) + " --max-time " +
                               std::to_string(recorded->events.back().t + 3.0) + " 2>&1";
    const CommandRun again = RunCommand(replay);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(Preferences(dir.Path() / "replayed").GetFloat("digRadius", -1.0f), 12.0f);
}

}  // namespace
}  // namespace tf::testing
