/*
 * Checks how a list of arguments becomes a CommandLine: which values land in the game options,
 * which action is chosen, and what message a refused list carries. No game is started; the tests
 * hand Parse() a list and read the Result it returns, or search the text of Usage(). A refused
 * list gives a Result that tests false and holds only a message to look at, so success is asserted
 * before the parsed options are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tf {
namespace {

using Arguments = std::vector<std::string>;

// The list mixes both ways to give a value: as the next argument, and joined with an equals sign
// as in --data-dir=d. The seed is the largest 32-bit unsigned number, so reading it through a
// signed int would show here.
TEST(CommandLineTest, EveryGameOptionIsTaken) {
    const Result<CommandLine> parsed =
        CommandLine::Parse({"--headless", "--content", "c", "--data-dir=d", "--level", "3",
                            "--level-file", "l.json", "--replay", "r.json", "--record", "out.json",
                            "--screenshot", "s.png", "--max-time", "2.5", "--seed", "4294967295"});
    ASSERT_TRUE(parsed) << parsed.Message();
    ASSERT_EQ(parsed->action, CommandLine::Action::Play);
    const GameOptions& game = parsed->game;
    EXPECT_TRUE(game.headless);
    EXPECT_EQ(game.contentRoot, "c");
    EXPECT_EQ(game.dataDir, "d");
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.levelFile, "l.json");
    EXPECT_EQ(game.replayFile, "r.json");
    EXPECT_EQ(game.recordFile, "out.json");
    EXPECT_EQ(game.screenshotFile, "s.png");
    EXPECT_EQ(game.maxTime, 2.5);
    EXPECT_EQ(game.seed, 4294967295u);
}

// An option left out stays an empty optional, so whoever uses the options can tell "not given"
// from any value a player could type.
TEST(CommandLineTest, NoArgumentsPlaysWithTheDefaults) {
    const CommandLine line = CommandLine::Parse({}).Value();
    EXPECT_EQ(line.action, CommandLine::Action::Play);
    EXPECT_FALSE(line.game.headless);
    // Unset: "content" here, else the content beside the program.
    EXPECT_FALSE(line.game.contentRoot.has_value());
    EXPECT_FALSE(line.game.maxTime.has_value());
    EXPECT_FALSE(line.game.seed.has_value());
}

TEST(CommandLineTest, HelpWinsAnywhere) {
    for (const Arguments& arguments :
         {Arguments{"--help"}, Arguments{"-h"}, Arguments{"--headless", "--help"},
          Arguments{"dig", "--help"}}) {
        EXPECT_EQ(CommandLine::Parse(arguments)->action, CommandLine::Action::Help);
    }
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        Arguments arguments;
        std::string error;
    };
    // The numbers sit just past what is taken: seed 4294967296 is one above the largest accepted
    // in the first test. "--replay --headless" shows that another option is not swallowed as a
    // value, while "-1" after --level does reach the number check.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"fly"}, "unknown command \"fly\""},
        {{"--replay"}, "option --replay needs a value"},
        {{"--replay", "--headless"}, "option --replay needs a value"},
        {{"--record="}, "option --record needs a value"},
        {{"--level", "-1"}, "option --level expects a level counter"},
        {{"--level", "2x"}, "option --level expects a level counter"},
        {{"--level", "99999999999"}, "option --level expects a level counter"},
        {{"--seed", "4294967296"}, "option --seed expects a whole number"},
        {{"--seed", "1.5"}, "option --seed expects a whole number"},
        {{"--max-time", "0"}, "option --max-time expects seconds above 0"},
        {{"--max-time", "nan"}, "option --max-time expects seconds above 0"},
        {{"--max-time", "inf"}, "option --max-time expects seconds above 0"},
        {{"dig", "--bogus"}, "unknown option \"--bogus\" for dig"},
        {{"dig", "a.json", "b.json"}, "dig reads one input file"},
    };
    // The message is searched, not compared whole, so text around the expected part may change.
    // Each case needs at least one argument, because front() labels a failure.
    for (const Case& test : cases) {
        const Result<CommandLine> parsed = CommandLine::Parse(test.arguments);
        EXPECT_FALSE(parsed) << test.arguments.front();
        EXPECT_NE(parsed.Message().find(test.error), std::string::npos) << parsed.Message();
    }
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    for (const char* option :
         {"--headless", "--content DIR", "--data-dir DIR", "--level N", "--level-file FILE",
          "--replay FILE", "--record FILE", "--screenshot FILE", "--max-time S", "--seed N",
          "--help", "tunnelfall dig [FILE]"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace tf
