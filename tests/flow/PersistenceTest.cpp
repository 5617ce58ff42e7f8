/*
 * Runs the level counter through a real preferences store in a temporary directory, and then
 * checks the rate limit on haptic ticks. Most tests put text under the "persistence" key, set a
 * counter in memory, call Load or Save, and compare the counter, the captured log and the stored
 * text. The counter and the store in use are both reached through the engine, so SetStore has to
 * come before the Load or Save that should use that store.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "flow/HapticManager.h"
#include "flow/Persistence.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/device/Haptics.h"
#include "platform/store/Preferences.h"
#include "tests/support/HeldStoreLock.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override { Persistence::SetStore(engine, &store); }

    LogCapture log;
    Engine engine;
    TempDir dir;
    // Members are built in declaration order and destroyed in reverse, so the directory exists
    // before the store opens in it and outlives the store.
    Preferences store{dir.Path()};
};

TEST_F(PersistenceTest, StoredTextToCounter) {
    struct Case {
        std::string text;
        int counter;
        int errors;
    };
    // The counter is 5 before each load: malformed text keeps it, everything else replaces it.
    const Case cases[] = {
        {"", 0, 0},
        {"  \n ", 0, 0},
        {"{}", 0, 0},
        {R"({"currentLevel":3})", 3, 0},
        {R"({ "other": [1, 2], "currentLevel": 12 })", 12, 0},
        {R"({"currentLevel":-4})", 0, 0},
        {R"({"currentLevel":)", 5, 1},
        {R"({"currentLevel":"three"})", 5, 1},
        {"[3]", 5, 1},
        {R"({"currentLevel":1e999})", 5, 1},
        {R"({"currentLevel":1e10})", 5, 1},
        {R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}", 5, 1},
    };
    // The rows share one engine and store, so each pass clears the log and sets the counter again.
    // For -4 the counter goes from 5 to 0 with no error counted, since a negative value is a
    // warning; 1e10 is a valid number but does not fit a 32-bit int, so the 5 stays.
    for (const Case& c : cases) {
        // The cut keeps the row with 200000 brackets from flooding the failure output.
        SCOPED_TRACE(c.text.substr(0, 40));
        log.Clear();
        store.SetString("persistence", c.text);
        Persistence::SetCurrentLevel(engine, 5);
        Persistence::Load(engine);
        EXPECT_EQ(Persistence::CurrentLevel(engine), c.counter);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"persistence\""), c.errors);
        // Loading never rewrites the record, not even a malformed one.
        EXPECT_EQ(store.GetString("persistence"), c.text);
    }
}

TEST_F(PersistenceTest, MalformedStoredBytesReachTheLogEscaped) {
    store.SetString("persistence", "{\"currentLevel\":\x1b[2J\xff}");
    Persistence::SetCurrentLevel(engine, 5);
    Persistence::Load(engine);
    EXPECT_EQ(Persistence::CurrentLevel(engine), 5);
    // The doubled backslashes look for the escape written out as visible characters, not for the
    // control byte itself.
    ASSERT_EQ(log.Count(LogLevel::Error, "\\x1b[2J\\xff"), 1);
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find_first_of("\x1b\xff"), std::string::npos) << entry.message;
    }
}

// The program and then the gameplay manager read the record at every start; what is wrong with
// it is said once. Other text, a fresh store or a save in between make it news again.
TEST_F(PersistenceTest, AFaultyRecordIsReportedOncePerStore) {
    // Malformed text is logged as an error and a negative counter as a warning, so both are
    // summed. The log is not cleared here, which makes the expected totals cumulative.
    const auto reports = [&] {
        return log.Count(LogLevel::Error, "is malformed") +
               log.Count(LogLevel::Warning, "negative level counter");
    };
    store.SetString("persistence", R"({"currentLevel":)");
    Persistence::SetCurrentLevel(engine, 5);
    Persistence::Load(engine);
    Persistence::Load(engine);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(Persistence::CurrentLevel(engine), 5);
    store.SetString("persistence", R"({"currentLevel":-2})");
    Persistence::Load(engine);
    Persistence::Load(engine);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(Persistence::CurrentLevel(engine), 0);
    // Handing over the same store again is enough to make the old fault reportable.
    Persistence::SetStore(engine, &store);
    Persistence::Load(engine);
    EXPECT_EQ(reports(), 3);
    Persistence::Save(engine);
    // The save replaced the faulty text, so the identical text is put back; only the save in
    // between can explain the fourth report.
    store.SetString("persistence", R"({"currentLevel":-2})");
    Persistence::Load(engine);
    EXPECT_EQ(reports(), 4);
}

TEST_F(PersistenceTest, SaveWritesCompactJsonThatAFreshStoreReadsBack) {
    Persistence::SetCurrentLevel(engine, 42);
    Persistence::Save(engine);
    EXPECT_EQ(store.GetString("persistence"), R"({"currentLevel":42})");

    // A second store on the same directory shows that the value was really written and is not just
    // remembered by the first object.
    Preferences reopened(dir.Path());
    Persistence::SetStore(engine, &reopened);
    Persistence::SetCurrentLevel(engine, 0);
    Persistence::Load(engine);
    EXPECT_EQ(Persistence::CurrentLevel(engine), 42);
}

TEST_F(PersistenceTest, WithoutAStoreNothingIsSavedAndTheLogSaysSo) {
    Persistence::SetStore(engine, nullptr);
    Persistence::SetCurrentLevel(engine, 3);
    Persistence::Save(engine);
    EXPECT_EQ(log.Count(LogLevel::Error, "not saved"), 1);
    EXPECT_FALSE(store.Has("persistence"));
}

// Another program holds the store's lock: the save is refused, said so, and remembered until a
// save works again; the store keeps what it had.
TEST_F(PersistenceTest, ARefusedSaveIsLoggedAndKeptAsTheSaveProblem) {
    if (!HeldStoreLock::Available()) {
        GTEST_SKIP() << "the sqlite3 shell is not installed (package sqlite3, scripts/setup.sh)";
    }
    Persistence::SetCurrentLevel(engine, 1);
    Persistence::Save(engine);
    EXPECT_FALSE(Persistence::SaveProblem(engine).has_value());
    {
        const HeldStoreLock lock(store.File());
        ASSERT_TRUE(lock.Held());
        Persistence::SetCurrentLevel(engine, 2);
        Persistence::Save(engine);
        ASSERT_TRUE(Persistence::SaveProblem(engine).has_value());
        EXPECT_NE(Persistence::SaveProblem(engine)->find(store.File().string()), std::string::npos)
            << *Persistence::SaveProblem(engine);
        EXPECT_EQ(log.Count(LogLevel::Error, "the level counter 2 is not saved"), 1);
        // A refused save does not roll the counter back: memory holds 2 while the store still
        // holds 1. That is why the later Save needs no new SetCurrentLevel.
        EXPECT_EQ(Persistence::CurrentLevel(engine), 2);
    }
    EXPECT_EQ(store.GetString("persistence"), R"({"currentLevel":1})");
    Persistence::Save(engine);
    EXPECT_FALSE(Persistence::SaveProblem(engine).has_value());
    EXPECT_EQ(store.GetString("persistence"), R"({"currentLevel":2})");
}

TEST(HapticManagerTest, AtMostOneTickPer20Milliseconds) {
    // The limit outlives a single test, so waiting 25 ms first lets any earlier tick's 20 ms
    // window run out.
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    Haptics::ResetCount();
    HapticManager::OnGameStart();
    HapticManager::OnGameStart();
    EXPECT_EQ(Haptics::TickCount(), 1);
    EXPECT_FALSE(HapticManager::TestAndSetNextTriggerTime());
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    HapticManager::OnGameStart();
    EXPECT_EQ(Haptics::TickCount(), 2);
}

}  // namespace
}  // namespace tf::testing
