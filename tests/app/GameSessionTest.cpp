/*
 * Plays whole games through GameSession and checks how they end, what lines they report, which
 * ground is left and what progress is stored. Most tests build a small game in a temporary folder
 * with TinyGame, choose options and hand them to Play(), which gathers the outcome in a
 * SessionRun. A run may be driven by a replay file, by a player callback, or by the built-in demo
 * when neither is given. Progress lives in the game's data folder, so a second run on the same
 * TinyGame continues from the first; tests that compare two runs use a fresh one for each.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "flow/InGameScreen.h"
#include "flow/Persistence.h"
#include "flow/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Label.h"
#include "tests/app/TinyGame.h"
#include "tests/support/HeldStoreLock.h"

namespace tf::testing {
namespace {

// Everything a test looks at after the session is gone. The recording stays empty if its file
// could not be loaded, as after a run refused for bad input.
struct SessionRun {
    GameResult result;
    std::vector<std::string> lines;
    RingSet ground;
    Replay recorded;
};

// The game-end line of a win of the first template with the level counter at `counter`, up to
// its time.
::testing::AssertionResult WinLineAt(const std::string& line, int counter) {
    // Only the start of the line is compared, because the time depends on how the fall plays out.
    // In a win the counter is the one after the level was won: a new player's first win reports 1.
    const std::string start = R"({"event": "game-end", "outcome": "win", "template": 0, )"
                              R"("counter": )" +
                              std::to_string(counter) + R"(, "time": )";
    if (line.rfind(start, 0) == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << line;
}

// Plays the run, recording it (to a file of its own unless the options name one).
SessionRun Play(GameOptions options) {
    // Declared before the session, so it is destroyed after it: the default recording is written
    // into this folder while the session runs.
    TempDir scratch;
    if (!options.recordFile) {
        options.recordFile = scratch.Path() / "recorded.json";
    }
    // The session's callback keeps a reference to this object, so it too has to be declared before
    // the session.
    SessionRun run;
    GameSession session(options, [&](const std::string& line) { run.lines.push_back(line); });
    run.result = session.Run();
    run.ground = session.FinalGround();
    // Read while the session still exists, which works only because the recording is complete once
    // Run() returns.
    if (auto recorded = Replay::Load(*options.recordFile)) {
        run.recorded = std::move(*recorded);
    }
    return run;
}

// Opens the store anew from the game's data folder, so it sees what was really saved and not a
// value still held by the session.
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
    EXPECT_TRUE(WinLineAt(run.lines[0], 1));
    EXPECT_EQ(StoredProgress(game), R"({"currentLevel":1})");
}

// The level is never won, so the counter stays at the 4 asked for. It is stored all the same:
// choosing a level sets the player's progress even without a win.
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
    // 1.483 is 89 frames of a sixtieth of a second, one frame short of the 1.5 s limit, which is
    // why the check above allows 0.05.
    EXPECT_EQ(run.lines[0], R"({"event": "timeout", "template": 0, "counter": 4, "time": 1.483})");
    EXPECT_EQ(StoredProgress(game), R"({"currentLevel":4})");
    EXPECT_FALSE(run.ground.empty());
}

// Each run gets its own folder. On a shared one the second would start from the counter stored by
// the first win, and its line would differ.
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
    // The shipped content is found from the source folder in the environment, or from the working
    // directory when the variable is not set.
    const std::filesystem::path source = dir != nullptr ? dir : std::filesystem::current_path();
    std::vector<SessionRun> runs;
    for (int i = 0; i < 2; ++i) {
        // A new data folder for each pass keeps the stored counter of the first win out of the
        // second run.
        TempDir data;
        GameOptions options;
        options.contentRoot = source / "content";
        options.dataDir = data.Path();
        options.headless = true;
        // With the seed fixed, a difference between the two runs can only come from the game
        // itself, for example from effects that draw random numbers in a varying order.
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
    const auto recorded = Replay::Load(*options.recordFile);
    ASSERT_TRUE(recorded) << recorded.Message();
    // Written as the session went, it ends as the whole replay would be written at once.
    std::ostringstream text;
    // Read in binary and compared byte for byte: a file written piece by piece must equal what
    // Write() makes of the replay loaded from it.
    text << std::ifstream(*options.recordFile, std::ios::binary).rdbuf();
    EXPECT_EQ(text.str(), recorded->Write());
    // More than the five events given: the moves a finger makes in between.
    EXPECT_GT(recorded->events.size(), 5u);

    // The recording, not the original replay, drives this second game, so every event that matters
    // has to be in it with its right time and place.
    TinyGame again;
    GameOptions replayed = again.Options(recorded->Write());
    const SessionRun copy = Play(replayed);
    EXPECT_EQ(copy.lines, original.lines);
    EXPECT_EQ(copy.ground, original.ground);
}

// A player at a window: the level waits, frozen, until the first press, and the recording of
// the game replays headless, where nothing waits, to the same end at the same time.
TEST(GameSessionTest, AFrozenStartRecordsAGameThatReplaysTheSameUnfrozen) {
    TinyGame game;
    GameOptions options = game.Options();
    options.recordFile = game.dir.Path() / "player.json";
    constexpr long FirstPress = 40;
    // Starts at -1 so that a callback which never reaches the press fails the check below, where 0
    // is expected.
    long stepsBeforePress = -1;
    GameSession session(options, [](const std::string&) {});
    // Called with the number of the frame, this plays the finger: it presses on frame 40 at y = 2,
    // moves through 1, 0 and -1 on the next three frames, and lifts at -2.2 on frame 44. World
    // heights go through the main camera because the sink takes screen points.
    session.SetPlayer([&](long frame, Engine& engine, const GameSession::PointerSink& sink) {
        const Camera* camera = Camera::Main(engine.GetScene());
        const auto at = [&](float y) {
            return Vec2(camera->WorldToScreenPoint(Vec3(0.0f, y, 0.0f)));
        };
        using Kind = UIEventSystem::PointerKind;
        if (frame == FirstPress) {
            // Read before the press is sent, so it counts the physics steps taken during the wait
            // alone. Zero shows that nothing moved while the level was frozen.
            stepsBeforePress = engine.GetTime().FixedStepCount();
            sink(Kind::Down, at(2.0f));
        } else if (frame > FirstPress && frame <= FirstPress + 3) {
            sink(Kind::Move, at(2.0f - static_cast<float>(frame - FirstPress)));
        } else if (frame == FirstPress + 4) {
            sink(Kind::Up, at(-2.2f));
        }
    });
    const GameResult played = session.Run();
    ASSERT_EQ(played.kind, GameResult::Kind::GameEnd) << played.error;
    EXPECT_TRUE(played.victory);
    EXPECT_EQ(stepsBeforePress, 0);

    TinyGame again;
    GameOptions replayed = again.Options();
    replayed.replayFile = options.recordFile;
    const SessionRun copy = Play(replayed);
    ASSERT_EQ(copy.result.kind, GameResult::Kind::GameEnd) << copy.result.error;
    // The whole line is compared, time included, so the frames spent waiting for the press must
    // count neither in the game's time nor in the recording's.
    EXPECT_EQ(copy.result.Line(), played.Line());
    EXPECT_EQ(copy.ground, session.FinalGround());
}

TEST(GameSessionTest, WithoutAReplayTheDemoDigsToTheGoal) {
    TinyGame game;
    const SessionRun run = Play(game.Options());
    ASSERT_EQ(run.result.kind, GameResult::Kind::GameEnd) << run.result.error;
    EXPECT_TRUE(run.result.victory);
    // Asserted, not just expected, since front() and back() on an empty list are undefined.
    ASSERT_FALSE(run.recorded.events.empty());
    EXPECT_EQ(run.recorded.events.front().type, ReplayEvent::Type::Down);
    EXPECT_EQ(run.recorded.events.back().type, ReplayEvent::Type::Up);
}

TEST(GameSessionTest, ALevelFilePlaysInsteadOfTheList) {
    TinyGame game;
    // The same level with a ground too small to stand on: the character falls on the goal.
    const auto file = game.Write("content/levels/tiny.json", TinyGame::Level("[0.5, 0.5]"));
    // No input is given, so only the smaller ground of the level file can bring about the win; on
    // the listed level the same empty replay runs into the time limit.
    GameOptions options = game.Options(R"({"events": []})");
    options.levelFile = file;
    options.level = 3;
    const SessionRun run = Play(options);
    ASSERT_EQ(run.result.kind, GameResult::Kind::GameEnd) << run.result.error;
    EXPECT_TRUE(run.result.victory);
    EXPECT_EQ(run.result.templateIndex, 0);
    // The win raises the counter from the 3 given in the options to 4, just as for a listed level.
    EXPECT_EQ(run.result.counter, 4);
}

TEST(GameSessionTest, BadInputStopsTheRunBeforeItStarts) {
    TinyGame game;
    // The broken level differs from a good one by one unknown field. The file written next to the
    // content folder is a good level, so its place is the only reason to refuse it.
    game.Write("content/levels/broken.json", TinyGame::Level("[10, 4]", R"(, "depth": 3)"));
    game.Write("outside.json", TinyGame::Level());
    struct Case {
        const char* what;
        std::function<void(GameOptions&)> change;
        std::string error;
    };
    // Each case changes one option of an otherwise playable game, so the error can be traced to
    // that option. Messages name the path or the option as the player gave it, or the object,
    // component and field inside a file.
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
        // The options are made anew for every case, so that one change does not carry over into
        // the next.
        GameOptions options = game.Options();
        test.change(options);
        const SessionRun run = Play(options);
        EXPECT_EQ(run.result.kind, GameResult::Kind::BadInput) << test.what;
        EXPECT_EQ(run.result.ExitCode(), 2) << test.what;
        EXPECT_NE(run.result.error.find(test.error), std::string::npos)
            << test.what << ": " << run.result.error;
        // A refused run reports nothing through the line callback; its error is found only in the
        // result.
        EXPECT_TRUE(run.lines.empty()) << test.what;
    }
}

TEST(GameSessionTest, WorldPointsNeedACamera) {
    TinyGame game;
    std::string scene = TinyGame::Scene();
    const std::string camera = R"({"type": "Camera", "orthographicSize": 8},)";
    // The comma belongs to the removed text, so the scene stays valid JSON and fails for the
    // missing camera, not for its syntax. If the text were not found, replace() would throw, so a
    // change to the scene's wording cannot go unnoticed.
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
    // 11 is the length of the field's name with its two quotes. Only the key changes, and the
    // message must lead from the file through object and component to the misspelt field.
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

// A finger cannot leave the screen: a replay point off it, pressed, dragged to or released at,
// stops the run naming the event, whatever came before it.
TEST(GameSessionTest, EveryReplayPointMustBeOnTheScreen) {
    struct Case {
        const char* replay;
        const char* error;
    };
    // One case each for the press, a drag and the release. In the last two the earlier events are
    // on the screen, so the error has to come from the event whose index it names, counted from 0.
    const Case cases[] = {
        {R"({"events": [{"t": 0.5, "type": "down", "world": [20, 0]},
                        {"t": 0.6, "type": "up", "world": [0, 0]}]})",
         "replay.json: events[0].world: [20, 0] lies off the screen when it is due"},
        {R"({"events": [{"t": 0.5, "type": "down", "world": [0, 2]},
                        {"t": 0.6, "type": "drag", "world": [0, 1]},
                        {"t": 0.7, "type": "drag", "world": [0, -40]},
                        {"t": 0.8, "type": "up", "world": [0, 1]}]})",
         "replay.json: events[2].world: [0, -40] lies off the screen when it is due"},
        {R"({"events": [{"t": 0.5, "type": "down", "world": [0, 2]},
                        {"t": 0.6, "type": "up", "world": [-9, 2]}]})",
         "replay.json: events[1].world: [-9, 2] lies off the screen when it is due"},
    };
    for (const Case& test : cases) {
        TinyGame game;
        const SessionRun run = Play(game.Options(test.replay));
        EXPECT_EQ(run.result.kind, GameResult::Kind::BadInput) << test.replay;
        EXPECT_EQ(run.result.ExitCode(), 2);
        EXPECT_NE(run.result.error.find(test.error), std::string::npos) << run.result.error;
        // The later points are refused only when they fall due, with the game already going, yet
        // no game-end or timeout line may be reported.
        EXPECT_TRUE(run.lines.empty());
    }
}

// The checks of the scene hold for every kind of run, the demo's among them.
TEST(GameSessionTest, TheSceneIsCheckedBeforeEveryRun) {
    // The start of the message shared by most cases, naming the object and component at fault.
    const std::string manager = R"(object "Game/Manager", component "GameplayManager", )";
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::string error;
    };
    // Each case swaps one piece of the scene's text for another, and an empty replacement removes
    // it. The dig circle is tried at both ends: 2 sides is one below the lowest count taken, and
    // 2147483647 is the largest signed 32-bit number. With two managers the message names the
    // second one and gives their number.
    const std::vector<Case> cases = {
        {"no camera", R"({"type": "Camera", "orthographicSize": 8},)", "",
         "scenes/game.json: " + manager +
             R"(field "cameraController": the camera follow's object has no Camera)"},
        {"no camera follow", R"("cameraController": "Camera", )", "",
         "scenes/game.json: " + manager + R"(field "cameraController": no camera follow is set)"},
        {"a dig circle of 2^31 sides", R"("digRadius": 0.6,)",
         R"("digRadius": 0.6, "digCircleResolution": 2147483647,)",
         "scenes/game.json: " + manager +
             R"(field "digCircleResolution": expected a dig circle of 3 to 1024 sides, got )"
             "2147483647"},
        {"two gameplay managers", R"({"name": "UI", )",
         R"({"name": "Manager2", "components": [{"type": "GameplayManager",
              "cameraController": "Camera", "levelsTemplates": ["levels/drop.json"]}]},
            {"name": "UI", )",
         R"(scenes/game.json: object "Game/Manager2", component "GameplayManager": the scene )"
         "holds 2 gameplay managers; a game has exactly one"},
        {"a dig circle of 2 sides", R"("digRadius": 0.6,)",
         R"("digRadius": 0.6, "digCircleResolution": 2,)",
         "field \"digCircleResolution\": expected a dig circle of 3 to 1024 sides, got 2"},
    };
    for (const Case& test : cases) {
        std::string scene = TinyGame::Scene();
        // The text to swap must occur in the scene exactly as written, or replace() throws.
        scene.replace(scene.find(test.from), test.from.size(), test.to);
        // The demo, and a replay without world points.
        for (const std::string replay : {"", R"({"events": []})"}) {
            // A new game for every run, since the changed scene is written into its folder and
            // nothing stored by an earlier run should matter.
            TinyGame game;
            game.Write("content/scenes/game.json", scene);
            const SessionRun run = Play(game.Options(replay));
            EXPECT_EQ(run.result.kind, GameResult::Kind::BadInput) << test.what;
            EXPECT_NE(run.result.error.find(test.error), std::string::npos)
                << test.what << ": " << run.result.error;
        }
    }
}

// A level played on its own is named by its file on the in-game screen, and may be given
// from the content folder.
TEST(GameSessionTest, ALevelFileFromTheContentFolderIsLabelledWithItsName) {
    std::string scene = TinyGame::Scene();
    const std::string plain =
        R"({"name": "InGame", "active": false, "components": [{"type": "InGameScreen"}]})";
    // Gives the plain in-game screen a label to fill. Its first text is "?", so a label that was
    // never set would fail the comparison.
    scene.replace(scene.find(plain), plain.size(), R"({"name": "InGame", "active": false,
        "components": [{"type": "InGameScreen", "levelLabel": "UI/InGame/Label"}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                      {"type": "Label", "text": "?"}]}]})");
    struct Case {
        std::optional<std::filesystem::path> levelFile;
        std::string label;
    };
    // The tiny game lists one level, so counter 3 plays its third repeat.
    const Case cases[] = {{std::nullopt, "Bonus 3"},
                          {std::filesystem::path("levels/tiny.json"), "tiny.json"}};
    for (const Case& test : cases) {
        TinyGame game;
        game.Write("content/scenes/game.json", scene);
        game.Write("content/levels/tiny.json", TinyGame::Level("[0.5, 0.5]"));
        // The replay is empty and the limit short: the level only has to run long enough for its
        // label to be set, and either ending, a win or the timeout, reports a line.
        GameOptions options = game.Options(R"({"events": []})");
        options.levelFile = test.levelFile;
        options.level = 3;
        options.maxTime = 0.5;
        // These two are captured by reference in the callbacks below, so they are declared before
        // the session that keeps those callbacks.
        std::string label;
        const Engine* running = nullptr;
        // The label is read when the end is reported, while the engine and its screens still
        // exist. The pointer is null until the player callback has run in a first frame.
        GameSession session(options, [&](const std::string&) {
            if (running != nullptr) {
                label = UIManager::Instance(*running)->inGameScreen->levelLabel->text;
            }
        });
        // Sends nothing: the replay plays; it only shows which engine runs the game.
        session.SetPlayer(
            [&](long, Engine& engine, const GameSession::PointerSink&) { running = &engine; });
        const GameResult result = session.Run();
        EXPECT_NE(result.kind, GameResult::Kind::BadInput) << result.error;
        EXPECT_EQ(label, test.label);
    }
}

// Another program holds the store's lock through the end of the game: the player hears that
// the win was not saved, and the store keeps what it had.
TEST(GameSessionTest, AFailedSaveIsReportedAndTheStoreKeepsItsProgress) {
    // The lock is held by a separate program, the sqlite3 shell; without it the test is skipped,
    // not failed.
    if (!HeldStoreLock::Available()) {
        GTEST_SKIP() << "the sqlite3 shell is not installed (package sqlite3, scripts/setup.sh)";
    }
    TinyGame game;
    const auto file = game.dir.Path() / "data" / std::string(Preferences::FileName);
    // Stored before the lock is taken, so the win below starts from 2 and would store 3.
    Preferences(game.dir.Path() / "data").SetString(Persistence::Key, R"({"currentLevel":2})");
    // Declared outside the block, so the results can be checked after the lock is released; the
    // store is read again only then.
    SessionRun won;
    SessionRun forced;
    {
        const HeldStoreLock lock(file);
        ASSERT_TRUE(lock.Held());
        won = Play(game.Options(TinyGame::WinningReplay));
        GameOptions options = game.Options(R"({"events": []})");
        options.level = 5;
        // A level chosen by option has to be stored before play starts, so here the lock stops the
        // run as bad input. A win comes too late for that: the game counts, and only the save is
        // reported as failed.
        forced = Play(options);
    }
    ASSERT_EQ(won.result.kind, GameResult::Kind::GameEnd) << won.result.error;
    EXPECT_EQ(won.result.counter, 3);
    EXPECT_NE(won.result.saveError.find(file.string()), std::string::npos) << won.result.saveError;
    // The win stands, but the exit code differs from 0, so a script that starts the game can
    // notice the lost progress too.
    EXPECT_EQ(won.result.ExitCode(), GameResult::ProgressNotSaved);
    ASSERT_EQ(won.lines.size(), 1u);
    EXPECT_TRUE(WinLineAt(won.lines[0], 3));
    EXPECT_TRUE(won.lines[0].ends_with(R"(, "saved": false})")) << won.lines[0];

    EXPECT_EQ(forced.result.kind, GameResult::Kind::BadInput);
    EXPECT_NE(forced.result.error.find("--level 5: the level counter cannot be stored: "),
              std::string::npos)
        << forced.result.error;
    EXPECT_NE(forced.result.error.find(file.string()), std::string::npos) << forced.result.error;

    // Still 2: neither the win's 3 nor the forced 5 got through.
    EXPECT_EQ(StoredProgress(game), R"({"currentLevel":2})");
    // With the lock gone the same win is saved, and says nothing of it.
    const SessionRun again = Play(game.Options(TinyGame::WinningReplay));
    ASSERT_EQ(again.lines.size(), 1u);
    EXPECT_EQ(again.lines[0].find("saved"), std::string::npos) << again.lines[0];
    EXPECT_EQ(again.result.ExitCode(), 0);
    // The failed save left 2 in the store, so the repeated win counts up from there and ends at 3
    // again.
    EXPECT_EQ(StoredProgress(game), R"({"currentLevel":3})");
}

}  // namespace
}  // namespace tf::testing
