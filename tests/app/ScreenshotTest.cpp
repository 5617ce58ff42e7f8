#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameSession.h"
#include "platform/drawing/Bitmap.h"
#include "tests/app/TinyGame.h"
#include "tests/support/CommandRun.h"

namespace tf::testing {
namespace {

// Dug away from the character, on its right: a hole across world x = 2 to 4 at y = 0.
constexpr const char* SideDig = R"({"events": [
    {"t": 0.3, "type": "down", "world": [2, 0]},
    {"t": 0.5, "type": "drag", "world": [4, 0]},
    {"t": 0.6, "type": "up", "world": [4, 0]}]})";

Bitmap LoadShot(const std::filesystem::path& file) {
    auto bitmap = Bitmap::Load(file);
    EXPECT_TRUE(bitmap) << file << ": " << bitmap.Message();
    return bitmap ? *bitmap : Bitmap();
}

// Pixels of the ground (drawn white without a material) down the column through world x = 3,
// which lies 5/6 across the screen.
int GroundInColumn(const Bitmap& shot) {
    const int x = shot.Width() * 5 / 6;
    int ground = 0;
    for (int row = 0; row < shot.Height(); ++row) {
        ground += shot.At(x, row) == Bitmap::Pixel{255, 255, 255, 255} ? 1 : 0;
    }
    return ground;
}

TEST(ScreenshotTest, AHeadlessScreenshotShowsTheGround) {
    TinyGame game;
    GameOptions options = game.Options(R"({"events": []})");
    options.maxTime = 0.5;
    options.screenshotFile = game.dir.Path() / "shot.png";
    GameSession session(options, [](const std::string&) {});
    ASSERT_EQ(session.Run().kind, GameResult::Kind::Timeout);
    const Bitmap shot = LoadShot(*options.screenshotFile);
    ASSERT_EQ(shot.Width(), 720);
    ASSERT_EQ(shot.Height(), 1280);
    // The slab is 4 world units deep; the camera shows 16 of them over 1280 pixels.
    EXPECT_NEAR(GroundInColumn(shot), 320, 4);
    // The sky above it is not the ground.
    EXPECT_NE(shot.At(600, 0), shot.At(600, 1280 - 460));
}

using ProgramRun = tf::testing::CommandRun;

ProgramRun RunUnderXvfb(const TinyGame& game, const std::string& replay,
                        const std::filesystem::path& shot) {
    const auto file = game.Write(shot.stem().string() + ".json", replay);
    // SDL's video start leaves allocations of the system's display libraries behind.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a " + std::string(TUNNELFALL_PROGRAM) +
        " --content '" + (game.dir.Path() / "content").string() + "' --data-dir '" +
        (game.dir.Path() / shot.stem()).string() + "' --replay '" + file.string() +
        "' --max-time 2 --screenshot '" + shot.string() + "' 2>/dev/null";
    return tf::testing::RunCommand(command);
}

TEST(ScreenshotTest, AWindowUnderXvfbDigsWhereTheReplayDrags) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb, scripts/setup.sh)";
    }
    TinyGame game;
    const auto still = game.dir.Path() / "still.png";
    const auto dug = game.dir.Path() / "dug.png";
    const ProgramRun quiet = RunUnderXvfb(game, R"({"events": []})", still);
    const ProgramRun digging = RunUnderXvfb(game, SideDig, dug);
    for (const ProgramRun* run : {&quiet, &digging}) {
        EXPECT_EQ(run->exitCode, 0);
        EXPECT_EQ(run->output.rfind(R"({"event": "timeout", "template": 0, "counter": 0, )", 0), 0u)
            << run->output;
    }
    const Bitmap before = LoadShot(still);
    const Bitmap after = LoadShot(dug);
    ASSERT_FALSE(before.Empty());
    ASSERT_EQ(after.Width(), before.Width());
    ASSERT_EQ(after.Height(), before.Height());
    // The slab's depth in window pixels, less the dig's 1.2 units where the drag went.
    const int depth = GroundInColumn(before);
    EXPECT_NEAR(depth, before.Height() / 4, 4);
    EXPECT_NEAR(GroundInColumn(after), depth - depth * 1.2 / 4.0, 6);
}

}  // namespace
}  // namespace tf::testing
