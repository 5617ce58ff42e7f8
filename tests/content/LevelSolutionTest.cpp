#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/JsonText.h"
#include "tests/support/CommandRun.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

namespace fs = std::filesystem;

// Seconds a level may take after the solution's last event: the character still has to fall
// to the goal and the end sequence to play (under 4 s in every shipped level).
constexpr double Margin = 10.0;
constexpr const char* SolutionSuffix = ".solution.json";

fs::path SourceDir() {
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(TUNNELFALL_SOURCE_ROOT);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ContentResult<ContentValue> ReadJson(const std::string& path) {
    return JsonText::Parse(ReadFile(SourceDir() / "content" / path), path);
}

// The "levelsTemplates" of every GameplayManager in the object tree, in order.
void FindLevels(const ContentValue& object, std::vector<std::string>& levels) {
    if (const ContentValue* components = object.Find("components");
        components && components->IsArray()) {
        for (const ContentValue& component : components->Items()) {
            const ContentValue* type = component.Find("type");
            const ContentValue* list = component.Find("levelsTemplates");
            if (type == nullptr || !type->IsString() || type->AsString() != "GameplayManager" ||
                list == nullptr || !list->IsArray()) {
                continue;
            }
            for (const ContentValue& level : list->Items()) {
                levels.push_back(level.IsString() ? level.AsString() : "");
            }
        }
    }
    if (const ContentValue* children = object.Find("children"); children && children->IsArray()) {
        for (const ContentValue& child : children->Items()) {
            FindLevels(child, levels);
        }
    }
}

// The levels the game scene plays, as content paths ("levels/level01.json"); none when the
// scene cannot be read, which TheSceneListsLevelsThatEachShipTheirSolution reports.
std::vector<std::string> ListedLevels() {
    std::vector<std::string> levels;
    const auto scene = ReadJson("scenes/game.json");
    if (scene) {
        FindLevels(scene.Value(), levels);
    }
    return levels;
}

std::string SolutionOf(const std::string& level) {
    return level.substr(0, level.size() - fs::path(level).extension().string().size()) +
           SolutionSuffix;
}

// Seconds of game time the level gets: its solution's last event plus the margin.
double TimeLimit(const std::string& level) {
    double last = 0.0;
    const auto solution = ReadJson(SolutionOf(level));
    const ContentValue* events = solution ? solution.Value().Find("events") : nullptr;
    if (events != nullptr && events->IsArray()) {
        for (const ContentValue& event : events->Items()) {
            const ContentValue* t = event.Find("t");
            last = t != nullptr && t->IsNumber() ? std::max(last, t->AsNumber()) : last;
        }
    }
    return last + Margin;
}

struct GameRun {
    int exitCode = -1;
    std::string output;
    // The line the program prints when the game ends or times out.
    std::string result;
};

// Plays one level headless from the source folder, so that content paths are the game's own:
// the replay, or the demo without one. Under one seed, so that every run of the tests plays the
// same game (the droplets' pulses and the random looks draw from the seeded source).
GameRun Play(const std::string& level, const std::string& replay, const TempDir& data,
             double maxTime) {
    const std::string command =
        "cd " + ShellQuoted(SourceDir().string()) + " && " + ShellQuoted(TUNNELFALL_PROGRAM) +
        " --headless --level-file " + ShellQuoted("content/" + level) +
        (replay.empty() ? std::string() : " --replay " + ShellQuoted(replay)) + " --data-dir " +
        ShellQuoted(data.Path().string()) + " --seed 1 --max-time " + std::to_string(maxTime) +
        " 2>&1";
    const CommandRun ran = RunCommand(command);
    GameRun run{ran.exitCode, ran.output, {}};
    // The last line the program prints about the game.
    const std::size_t at = ran.output.rfind("{\"event\"");
    if (at != std::string::npos) {
        run.result = ran.output.substr(at, ran.output.find('\n', at) - at);
    }
    return run;
}

class LevelSolutionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelSolutionTest, TheSolutionWins) {
    const std::string level = GetParam();
    TempDir data;
    const GameRun run = Play(level, "content/" + SolutionOf(level), data, TimeLimit(level));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.result.find("\"event\": \"game-end\""), std::string::npos) << run.output;
    EXPECT_NE(run.result.find("\"outcome\": \"win\""), std::string::npos) << run.output;
}

TEST_P(LevelSolutionTest, DoingNothingDoesNotWin) {
    const std::string level = GetParam();
    TempDir data;
    const auto replay = data.Write("nothing.json", R"({"events": []})");
    const GameRun run = Play(level, replay.string(), data, TimeLimit(level));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(run.result.empty()) << run.output;
    EXPECT_EQ(run.result.find("\"outcome\": \"win\""), std::string::npos) << run.output;
    const bool timedOut = run.result.find("\"event\": \"timeout\"") != std::string::npos;
    const bool lost = run.result.find("\"outcome\": \"lose\"") != std::string::npos;
    EXPECT_TRUE(timedOut || lost) << run.result;
}

// The demo digs straight from the character to the nearest goal. Only the first two levels
// may be that simple; every later one asks for a decision, so the demo must not win it.
TEST_P(LevelSolutionTest, TheDemoWinsOnlyTheFirstTwoLevels) {
    const std::string level = GetParam();
    const std::vector<std::string> levels = ListedLevels();
    const auto place = std::find(levels.begin(), levels.end(), level) - levels.begin();
    TempDir data;
    const GameRun run = Play(level, "", data, std::max(TimeLimit(level), 20.0));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(run.result.empty()) << run.output;
    const bool won = run.result.find("\"outcome\": \"win\"") != std::string::npos;
    EXPECT_EQ(won, place < 2) << "the demo " << (won ? "won" : "did not win") << " level "
                              << place + 1 << ": " << run.result;
}

// Named after the level's file: "levels/level01.json" plays as .../level01.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name.empty() ? "level" + std::to_string(info.index) : name;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolutionTest, ::testing::ValuesIn(ListedLevels()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelSolutionTest);

// Nobody digs: the burrower walks the cave to the character and the game is lost.
TEST(LevelBurrowerTest, LeftAloneOnLevel13TheBurrowerReachesTheCharacter) {
    TempDir data;
    const auto replay = data.Write("nothing.json", R"({"events": []})");
    const GameRun run =
        Play("levels/level13.json", replay.string(), data, TimeLimit("levels/level13.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.result.find("\"outcome\": \"lose\""), std::string::npos) << run.output;
}

TEST(LevelFilesTest, TheSceneListsLevelsThatEachShipTheirSolution) {
    const auto scene = ReadJson("scenes/game.json");
    ASSERT_TRUE(scene.Ok()) << Describe(scene.Errors());
    const std::vector<std::string> levels = ListedLevels();
    ASSERT_FALSE(levels.empty()) << "no GameplayManager with levelsTemplates in the game scene";
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(fs::is_regular_file(SourceDir() / "content" / level));
        const auto solution = ReadJson(SolutionOf(level));
        ASSERT_TRUE(solution.Ok()) << Describe(solution.Errors());
        const ContentValue* events = solution.Value().Find("events");
        EXPECT_TRUE(events != nullptr && events->IsArray() && !events->Items().empty());
    }
}

TEST(LevelFilesTest, EveryLevelFileIsInTheScenesList) {
    const std::vector<std::string> levels = ListedLevels();
    for (const auto& entry : fs::directory_iterator(SourceDir() / "content" / "levels")) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json" || file.ends_with(SolutionSuffix)) {
            continue;
        }
        EXPECT_NE(std::find(levels.begin(), levels.end(), "levels/" + file), levels.end())
            << file << " is not in the game scene's levelsTemplates";
    }
}

}  // namespace
}  // namespace tf::testing
