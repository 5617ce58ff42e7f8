#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "flow/Persistence.h"
#include "platform/store/Preferences.h"
#include "tests/app/TinyGame.h"

namespace tf::testing {
namespace {

struct SessionRun {
    GameResult result;
    std::vector<std::string> lines;
    RingSet ground;
    Replay recorded;
};

SessionRun Play(const GameOptions& options) {
    SessionRun run;
    GameSession session(options, [&](const std::string& line) { run.lines.push_back(line); });
    run.result = session.Run();
    run.ground = session.FinalGround();
    run.recorded = session.Recorded();
    return run;
}

std::string StoredProgress(const TinyGame& game) {
    return Preferences(game.dir.Path() / "data").GetString(Persistence::Key);
}

TEST(GameSessionTest, AReplayThatDigsToTheGoalWins) {
    TinyGame game;
    const SessionRun run = Play(game.Options(TinyGame::WinningReplay));
    ASSERT_EQ(run.result.kind, GameResult::Kind::GameEnd) << run.result.error;
    EXPECT_TRUE(run.result.victory);
    EXPECT_EQ(run.result.templateIndex, 0);
    EXPECT_EQ(run.result.counter, 1);
    // The character falls after the dig at 0.9 s; the screen follows two seconds after the goal.
    EXPECT_GT(run.result.time, 2.9);
    EXPECT_LT(run.result.time, 6.0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0].rfind(R"({"event": "game-end", "outcome": "win", "template": 0, )"
                                 R"("counter": 1, "time": )",
                                 0),
              0u)
        << run.lines[0];
    EXPECT_EQ(StoredProgress(game), R"({"currentLevel":1})");
}

TEST(GameSessionTest, NoInputRunsIntoTheTimeLimit) {
    TinyGame game;
    GameOptions options = game.Options(R"({"events": []})");
    options.maxTime = 1.5;
    options.level = 4;
    const SessionRun run = Play(options);
    ASSERT_EQ(run.result.kind, GameResult::Kind::Timeout) << run.result.error;
    EXPECT_EQ(run.result.counter, 4);
    EXPECT_NEAR(run.result.time, 1.5, 0.05);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], R"({"event": "timeout", "template": 0, "counter": 4, "time": 1.483})");
    EXPECT_EQ(StoredProgress(game), R"({"currentLevel":4})");
    EXPECT_FALSE(run.ground.empty());
}

TEST(GameSessionTest, TheSameReplayAndSeedGiveTheSameGameEveryTime) {
    TinyGame first;
    TinyGame second;
    const SessionRun a = Play(first.Options(TinyGame::WinningReplay));
    const SessionRun b = Play(second.Options(TinyGame::WinningReplay));
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_FALSE(a.ground.empty());
    EXPECT_EQ(a.ground, b.ground);
    // The dig changed the ground from the plain slab, whose only ring has four corners.
    EXPECT_TRUE(a.ground.size() > 1 || a.ground[0].size() > 4);
}

TEST(GameSessionTest, TheShippedGameWithItsEffectsPlaysTheSameEveryTime) {
    // Level 12's solution raises dust at every dig and confetti at the goal.
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    const std::filesystem::path source = dir != nullptr ? dir : std::filesystem::current_path();
    std::vector<SessionRun> runs;
    for (int i = 0; i < 2; ++i) {
        TempDir data;
        GameOptions options;
        options.contentRoot = source / "content";
        options.dataDir = data.Path();
        options.headless = true;
        options.seed = 7;
        options.levelFile = source / "content" / "levels" / "level12.json";
        options.replayFile = source / "content" / "levels" / "level12.solution.json";
        runs.push_back(Play(options));
    }
    ASSERT_EQ(runs[0].result.kind, GameResult::Kind::GameEnd) << runs[0].result.error;
    EXPECT_TRUE(runs[0].result.victory);
    EXPECT_EQ(runs[0].lines, runs[1].lines);
    EXPECT_EQ(runs[0].ground, runs[1].ground);
}

TEST(GameSessionTest, ARecordedSessionReplaysToTheSameGame) {
    TinyGame game;
    GameOptions options = game.Options(TinyGame::WinningReplay);
    options.recordFile = game.dir.Path() / "recorded.json";
    const SessionRun original = Play(options);
    std::string error;
    const auto recorded = Replay::Load(*options.recordFile, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->events, original.recorded.events);
    // More than the five events given: the moves a finger makes in between.
    EXPECT_GT(recorded->events.size(), 5u);

    TinyGame again;
    GameOptions replayed = again.Options(recorded->Write());
    const SessionRun copy = Play(replayed);
    EXPECT_EQ(copy.lines, original.lines);
    EXPECT_EQ(copy.ground, original.ground);
}

TEST(GameSessionTest, WithoutAReplayTheDemoDigsToTheGoal) {
    TinyGame game;
    const SessionRun run = Play(game.Options());
    ASSERT_EQ(run.result.kind, GameResult::Kind::GameEnd) << run.result.error;
    EXPECT_TRUE(run.result.victory);
    ASSERT_FALSE(run.recorded.events.empty());
    EXPECT_EQ(run.recorded.events.front().type, ReplayEvent::Type::Down);
    EXPECT_EQ(run.recorded.events.back().type, ReplayEvent::Type::Up);
}

TEST(GameSessionTest, ALevelFilePlaysInsteadOfTheList) {
    TinyGame game;
    // The same level with a ground too small to stand on: the character falls on the goal.
    const auto file = game.Write("content/levels/tiny.json", TinyGame::Level("[0.5, 0.5]"));
    GameOptions options = game.Options(R"({"events": []})");
    options.levelFile = file;
    options.level = 3;
    const SessionRun run = Play(options);
    ASSERT_EQ(run.result.kind, GameResult::Kind::GameEnd) << run.result.error;
    EXPECT_TRUE(run.result.victory);
    EXPECT_EQ(run.result.templateIndex, 0);
    EXPECT_EQ(run.result.counter, 4);
}

TEST(GameSessionTest, BadInputStopsTheRunBeforeItStarts) {
    TinyGame game;
    game.Write("content/levels/broken.json", TinyGame::Level("[10, 4]", R"(, "depth": 3)"));
    game.Write("outside.json", TinyGame::Level());
    struct Case {
        const char* what;
        std::function<void(GameOptions&)> change;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no content", [&](GameOptions& o) { o.contentRoot = game.dir.Path() / "none"; },
         "content folder \"" + (game.dir.Path() / "none").string() + "\" does not exist"},
        {"missing replay", [&](GameOptions& o) { o.replayFile = game.dir.Path() / "r.json"; },
         (game.dir.Path() / "r.json").string() + ": no such replay file"},
        {"bad replay",
         [&](GameOptions& o) { o.replayFile = game.Write("bad.json", R"({"events": [1]})"); },
         "bad.json: events[0]: expected an object"},
        {"missing level file",
         [&](GameOptions& o) { o.levelFile = game.dir.Path() / "content/levels/no.json"; },
         "--level-file " + (game.dir.Path() / "content/levels/no.json").string() +
             ": no such file"},
        {"level file outside",
         [&](GameOptions& o) { o.levelFile = game.dir.Path() / "outside.json"; },
         "lies outside the content folder"},
        {"broken level file",
         [&](GameOptions& o) { o.levelFile = game.dir.Path() / "content/levels/broken.json"; },
         "levels/broken.json: object \"Drop/Ground\", component \"PolygonIntersection\", field "
         "\"depth\""},
        {"record folder missing",
         [&](GameOptions& o) { o.recordFile = game.dir.Path() / "no/rec.json"; },
         "--record " + (game.dir.Path() / "no/rec.json").string() + ": no such folder"},
        {"store in a file", [&](GameOptions& o) { o.dataDir = game.dir.Path() / "outside.json"; },
         "preference store: "},
        {"screenshot is a folder", [&](GameOptions& o) { o.screenshotFile = game.dir.Path(); },
         "is a folder, not a file"},
    };
    for (const Case& test : cases) {
        GameOptions options = game.Options();
        test.change(options);
        const SessionRun run = Play(options);
        EXPECT_EQ(run.result.kind, GameResult::Kind::BadInput) << test.what;
        EXPECT_EQ(run.result.ExitCode(), 2) << test.what;
        EXPECT_NE(run.result.error.find(test.error), std::string::npos)
            << test.what << ": " << run.result.error;
        EXPECT_TRUE(run.lines.empty()) << test.what;
    }
}

TEST(GameSessionTest, WorldPointsNeedACamera) {
    TinyGame game;
    std::string scene = TinyGame::Scene();
    const std::string camera = R"({"type": "Camera", "orthographicSize": 8},)";
    scene.replace(scene.find(camera), camera.size(), "");
    game.Write("content/scenes/game.json", scene);
    const SessionRun run = Play(game.Options(TinyGame::WinningReplay));
    EXPECT_EQ(run.result.kind, GameResult::Kind::BadInput);
    EXPECT_NE(run.result.error.find(
                  "replay.json: events[0].world: the scene has no camera to place world points"),
              std::string::npos)
        << run.result.error;
}

TEST(GameSessionTest, ABrokenSceneNamesTheFileObjectAndField) {
    TinyGame game;
    std::string scene = TinyGame::Scene();
    scene.replace(scene.find("\"digRadius\""), 11, "\"digRadios\"");
    game.Write("content/scenes/game.json", scene);
    const SessionRun run = Play(game.Options());
    EXPECT_EQ(run.result.kind, GameResult::Kind::BadInput);
    EXPECT_NE(run.result.error.find(
                  "scenes/game.json: object \"Game/Manager\", component \"GameplayManager\", "
                  "field \"digRadios\""),
              std::string::npos)
        << run.result.error;
}

}  // namespace
}  // namespace tf::testing
