#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/store/Preferences.h"
#include "tests/support/CultureScope.h"
#include "tests/support/RingArea.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// Screen points of the shipped game's panel (reference screen, origin bottom left).
constexpr const char* OpenPanel = R"(
    {"t": 0.3, "type": "down", "screen": [60, 1220]},
    {"t": 0.35, "type": "up", "screen": [60, 1220]})";
// These points are JSON text, not numbers, because Press pastes them straight into an event.
constexpr const char* DigRadiusInput = "[360, 717]";
constexpr const char* CloseButton = "[530, 135]";
constexpr const char* RestartButton = "[190, 135]";
constexpr const char* OnTheGround = "[200, 600]";

// A press is a "down" and an "up" 0.05 s later at the same point: Press(0.5, ...) gives times
// 0.500000 and 0.550000. There is no comma at either end, so callers join the pieces themselves.
std::string Press(double t, const std::string& at) {
    return R"({"t": )" + std::to_string(t) + R"(, "type": "down", "screen": )" + at + "}, " +
           R"({"t": )" + std::to_string(t + 0.05) + R"(, "type": "up", "screen": )" + at + "}";
}

class TuningPanelTest : public ::testing::Test {
protected:
    // The shipped game headless on the given store, fed the events.
    GameSession::Output Quiet() {
        return [](const std::string&) {};
    }
    double Play(const std::filesystem::path& data, const std::string& events, double maxTime,
                RingSet* ground = nullptr, Replay* recorded = nullptr) {
        const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
        const std::filesystem::path source = dir != nullptr ? dir : std::filesystem::current_path();
        const std::filesystem::path replay = scratch.Path() / "replay.json";
        std::ofstream(replay) << R"({"events": [)" + events + "]}";
        GameOptions options;
        options.contentRoot = source / "content";
        options.dataDir = data;
        options.headless = true;
        options.seed = 7;
        options.maxTime = maxTime;
        options.replayFile = replay;
        if (recorded != nullptr) {
            options.recordFile = scratch.Path() / "recorded.json";
        }
        GameSession session(options, Quiet());
        const GameResult result = session.Run();
        EXPECT_EQ(result.kind, GameResult::Kind::Timeout) << result.Line();
        if (ground != nullptr) {
            *ground = session.FinalGround();
        }
        if (recorded != nullptr) {
            const auto read = Replay::Load(*options.recordFile);
            EXPECT_TRUE(read) << read.Message();
            *recorded = read ? read.Value() : Replay{};
        }
        return result.time;
    }
    double GroundArea(const std::filesystem::path& data, const std::string& events) {
        RingSet ground;
        Play(data, events, 1.0, &ground);
        return EvenOddArea(ground);
    }

    CultureScope culture{"C"};
    TempDir scratch;
};

TEST_F(TuningPanelTest, ARadiusTypedIntoThePanelIsStoredAndDigsTheNextRun) {
    TempDir tuned;
    Replay recorded;
    // The panel opens by 0.35 s, the row is pressed at 0.5, typed into at 0.7 and submitted at
    // 0.8, and the panel closes by 0.95, before the run stops at 1.2.
    Play(tuned.Path(),
         std::string(OpenPanel) + ", " + Press(0.5, DigRadiusInput) +
             R"(, {"t": 0.7, "type": "text", "text": "1.2"},
                  {"t": 0.8, "type": "key", "key": "submit"}, )" +
             Press(0.9, CloseButton),
         1.2, nullptr, &recorded);
    {
        const Preferences store(tuned.Path());
        // The fallback of -1 cannot be mistaken for the typed value, so a missing entry fails
        // here.
        EXPECT_EQ(store.GetFloat("digRadius", -1.0f), 1.2f);
        // Only the edited row wrote its entry.
        EXPECT_FALSE(store.Has("cameraOffset"));
        EXPECT_FALSE(store.Has("digCircleResolution"));
    }
    // The recording keeps the typing with the presses, at the times the replay gave them.
    std::vector<ReplayEvent> typing;
    for (const ReplayEvent& event : recorded.events) {
        if (!event.IsPointer()) {
            typing.push_back(event);
        }
    }
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(typing.size(), 2u);
    EXPECT_EQ(typing[0].type, ReplayEvent::Type::Text);
    EXPECT_EQ(typing[0].text, "1.2");
    EXPECT_NEAR(typing[0].t, 0.7, 1.0 / 60.0);
    EXPECT_EQ(typing[1].type, ReplayEvent::Type::Key);
    EXPECT_EQ(typing[1].key, EditKey::Submit);

    TempDir plain;
    const std::string dig = Press(0.3, OnTheGround);
    // Both holes are measured against this one area; the two digging runs get the same press and
    // differ only in their store.
    const double untouched = GroundArea(plain.Path(), "");
    const double smallHole = untouched - GroundArea(plain.Path(), dig);
    const double bigHole = untouched - GroundArea(tuned.Path(), dig);
    // Guards the divisions below against a press that dug nothing.
    ASSERT_GT(smallHole, 0.0);
    // A circle of 1.2 against the scene's 0.55 is (1.2 / 0.55)^2, about 4.8 times the area,
    // less where the bigger one reaches the tunnels already there.
    EXPECT_GT(bigHole / smallHole, 3.5);
    EXPECT_LT(bigHole / smallHole, 4.9);
}

// The camera offset is the first tuned field: an entry it cannot read once took every row with
// it, so the player had nothing left to mend it with.
TEST_F(TuningPanelTest, AnUnreadableStoredCameraOffsetLeavesEveryRowToEdit) {
    TempDir data;
    {
        Preferences store(data.Path());
        store.SetString("cameraOffset", "0|-3.5|junk");
    }
    Play(data.Path(),
         std::string(OpenPanel) + ", " + Press(0.5, DigRadiusInput) +
             R"(, {"t": 0.7, "type": "text", "text": "1.2"},
                  {"t": 0.8, "type": "key", "key": "submit"}, )" +
             Press(0.9, CloseButton),
         1.2);

    const Preferences store(data.Path());
    EXPECT_EQ(store.GetFloat("digRadius", -1.0f), 1.2f);
    EXPECT_EQ(store.GetString("cameraOffset"), "0|-3.5|junk");  // until the player edits it
}

TEST_F(TuningPanelTest, WhileThePanelIsOpenGameTimeStandsStillAndPressesDigNothing) {
    TempDir data;
    const double untouched = GroundArea(data.Path(), "");
    RingSet ground;
    // The press, drag and release all fall after the panel opened. The run times out at 2.0 while
    // the returned time stays far below that, so the limit is not counted in game time.
    const double gameTime = Play(data.Path(),
                                 std::string(OpenPanel) + R"(,
                {"t": 0.5, "type": "down", "screen": )" +
                                     OnTheGround + R"(},
                {"t": 0.6, "type": "drag", "screen": [300, 650]},
                {"t": 0.7, "type": "up", "screen": [300, 650]})",
                                 2.0, &ground);

    // Compared without a tolerance, so even a tiny dig fails the test.
    EXPECT_EQ(EvenOddArea(ground), untouched);
    // Scaled time stopped when the panel opened, 0.35 s in; the replay clock ran on.
    EXPECT_LT(gameTime, 0.45);
}

TEST_F(TuningPanelTest, RestartReloadsTheLevelAndClosesThePanel) {
    TempDir data;
    const double untouched = GroundArea(data.Path(), "");
    RingSet ground;
    // The dig at 0.1 comes first on purpose: without it the ground would match the untouched one
    // even if the restart did nothing.
    const double gameTime = Play(data.Path(),
                                 Press(0.1, OnTheGround) + R"(,
                {"t": 0.3, "type": "down", "screen": [60, 1220]},
                {"t": 0.35, "type": "up", "screen": [60, 1220]}, )" +
                                     Press(0.6, RestartButton),
                                 1.5, &ground);

    EXPECT_EQ(EvenOddArea(ground), untouched);
    // The new game started at the restart and has run since, the panel closed.
    EXPECT_GT(gameTime, 0.7);
    // From the release at 0.65 to the end at 1.5 is 0.85 s. A clock that was not reset would add
    // the 0.35 s from before the panel opened and reach about 1.2; a panel still open would leave
    // it near zero.
    EXPECT_LT(gameTime, 0.95);
}

}  // namespace
}  // namespace tf::testing
