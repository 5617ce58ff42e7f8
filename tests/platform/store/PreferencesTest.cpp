/*
 * Exercises a key-value store kept in one SQLite file, mostly by closing it and opening the same
 * folder again, so that what is read comes from disk. Further tests plant garbage, broken pages or
 * another program's database before opening, and expect the old file to be moved aside with a
 * warning and a fresh store in its place. Locks, permissions and unusable paths must instead raise
 * an error that names the path and move nothing. A captured log shows which of these outcomes were
 * reported.
 */
#include "platform/store/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/LogCapture.h"
#include "tests/support/TempDir.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement, before a store opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends to the file name itself, where the / operator would start a new path element:
// "preferences.sqlite" and "-wal" give "preferences.sqlite-wal". The path is taken by value, so
// the caller's stays as it was.
fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// The moved-aside database files in `folder` (not their side files).
std::vector<fs::path> DamagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Side files keep their suffix after the move and would match the prefix too; leaving them
        // out makes one damaged database count as one.
        if (name.starts_with("preferences.sqlite.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm") && !name.ends_with("-journal")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The warnings in a captured log.
std::vector<std::string> Warnings(const LogCapture& log) {
    std::vector<std::string> messages;
    for (const LogEntry& entry : log.Entries()) {
        if (entry.level == LogLevel::Warning) {
            messages.push_back(entry.message);
        }
    }
    return messages;
}

// The message of the PreferencesError that `open` raises, if it raises one.
template <typename Open>
std::optional<std::string> ErrorOf(Open open) {
    // Only PreferencesError is turned into a message. Another exception type passes through and
    // fails the test, and no exception at all gives an empty optional, which the Optional matcher
    // rejects.
    try {
        open();
    } catch (const PreferencesError& error) {
        return error.what();
    }
    return std::nullopt;
}

TEST(Preferences, ValuesSurviveReopeningTheStore) {
    testing::TempDir dir;
    LogCapture log;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("level", 12);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("name", "Ada");
    }
    // The first store has closed at the end of its scope, so these values can only come from the
    // file.
    Preferences reopened(dir.Path());
    EXPECT_EQ(reopened.File(), dir.Path() / "preferences.sqlite");
    EXPECT_EQ(reopened.GetInt("level"), 12);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
    // Ordinary opening and use must log nothing, at any level.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Preferences, WritesReachTheFileAtOnceInWalMode) {
    // Two stores on one file see each other's changes at once: nothing is cached either way.
    testing::TempDir dir;
    Preferences first(dir.Path());
    Preferences second(dir.Path());
    first.SetInt("coins", 1);
    EXPECT_EQ(second.GetInt("coins"), 1);
    second.SetInt("coins", 2);
    EXPECT_EQ(first.GetInt("coins"), 2);
    second.Delete("coins");
    EXPECT_FALSE(first.Has("coins"));
    // Checked while both stores are open, since SQLite normally removes the write-ahead log when
    // the last connection closes.
    EXPECT_TRUE(fs::exists(WithSuffix(first.File(), "-wal")));
}

TEST(Preferences, WrongTypeOrMissingKeyYieldsTheDefault) {
    testing::TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("n", 5);
    EXPECT_EQ(prefs.GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("n", "none"), "none");
    EXPECT_EQ(prefs.GetInt("n", 9), 5);

    prefs.SetString("n", "five");  // a set replaces the type as well
    EXPECT_EQ(prefs.GetInt("n", 9), 9);
    EXPECT_EQ(prefs.GetString("n"), "five");
    prefs.SetFloat("f", 3.0f);
    // A float with a whole value is still not an int, so 3.0f is not read as 3.
    EXPECT_EQ(prefs.GetInt("f", -1), -1);

    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing", "x"), "x");
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetString("missing"), "");
}

// What a reader needs to tell an entry it cannot use (and should report) from a missing one.
TEST(Preferences, FindGivesAValueOnlyUnderItsOwnType) {
    testing::TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("n", -5);
    // SQLite stores a bound NaN as NULL, so a store has to take care that this entry does not look
    // like a missing or mistyped one.
    prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    prefs.SetString("s", "");

    EXPECT_EQ(prefs.FindInt("n"), -5);
    EXPECT_EQ(prefs.FindFloat("n"), std::nullopt);
    EXPECT_EQ(prefs.FindString("n"), std::nullopt);
    ASSERT_TRUE(prefs.FindFloat("f").has_value());
    EXPECT_TRUE(std::isnan(*prefs.FindFloat("f")));  // a stored NaN is a float all the same
    EXPECT_EQ(prefs.FindInt("f"), std::nullopt);
    // The optional holds an empty string here, which is different from holding nothing.
    EXPECT_EQ(prefs.FindString("s"), "");
    EXPECT_EQ(prefs.FindInt("missing"), std::nullopt);
}

TEST(Preferences, HasDeleteAndDeleteAll) {
    testing::TempDir dir;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("a", 1);
        prefs.SetFloat("b", 2.0f);
        prefs.SetString("c", "");
        EXPECT_TRUE(prefs.Has("a"));
        EXPECT_TRUE(prefs.Has("c"));  // an empty string is a value
        EXPECT_FALSE(prefs.Has("d"));
        prefs.Delete("a");
        prefs.Delete("d");  // deleting a missing key is fine
        EXPECT_FALSE(prefs.Has("a"));
        EXPECT_EQ(prefs.GetInt("a", 4), 4);
        EXPECT_TRUE(prefs.Has("b"));
    }
    // Opened again to show that the deletion reached the file and not just the first store.
    Preferences prefs(dir.Path());
    EXPECT_FALSE(prefs.Has("a"));
    EXPECT_TRUE(prefs.Has("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.Has("b"));
    EXPECT_FALSE(prefs.Has("c"));
    prefs.SetInt("a", 3);  // still usable afterwards
    // A second store reads the file while the first is still open, so the write after DeleteAll
    // must already be committed.
    EXPECT_EQ(Preferences(dir.Path()).GetInt("a"), 3);
}

TEST(Preferences, KeysAndValuesAreKeptVerbatim) {
    // Quotes and SQL text would break a statement built by joining strings, % and _ are wildcards
    // to LIKE, and the empty string is a valid key. The last text is given its length of 8 because
    // a plain literal would end at the NUL after "nul".
    const std::vector<std::string> texts = {
        "it's",           "say \"hi\"", "x'); DROP TABLE preferences; --", "%", "_", "",
        "tab\tand\nline", "ünï ✓",      std::string("nul\0byte", 8)};
    testing::TempDir dir;
    {
        Preferences prefs(dir.Path());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Every text serves once as a key and once as a value: key i holds text i + 1, and the
            // last of the nine, index 8, wraps round to text 0.
            prefs.SetString(texts[i], texts[(i + 1) % texts.size()]);
            // A second key that differs by one trailing character must stay a separate entry with
            // its own type. The empty text gives the key "?".
            prefs.SetInt(texts[i] + "?", static_cast<int>(i));
        }
    }
    Preferences prefs(dir.Path());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(prefs.GetString(texts[i]), texts[(i + 1) % texts.size()]) << "key " << texts[i];
        EXPECT_EQ(prefs.GetInt(texts[i] + "?", -1), static_cast<int>(i)) << "key " << texts[i];
    }
    // A key cut off at its quote would be found here, as "it's" is stored but "it" is not.
    EXPECT_FALSE(prefs.Has("it"));
    EXPECT_FALSE(prefs.Has("a%"));
    // Deletion must compare for equality: taken as a LIKE pattern, % would match the other keys as
    // well and remove "_" with them.
    prefs.Delete("%");
    EXPECT_FALSE(prefs.Has("%"));
    EXPECT_TRUE(prefs.Has("_"));
}

TEST(Preferences, FloatsReadBackExactly) {
    const float inf = std::numeric_limits<float>::infinity();
    // These are the edges of the type: a fraction with no exact binary form, negative zero, the
    // largest finite float, the smallest subnormal and both infinities.
    const std::vector<float> values = {0.1f, -0.0f, 3.4028235e38f, 1e-45f, inf, -inf};
    testing::TempDir dir;
    {
        Preferences prefs(dir.Path());
        for (std::size_t i = 0; i < values.size(); ++i) {
            prefs.SetFloat("f" + std::to_string(i), values[i]);
        }
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    Preferences prefs(dir.Path());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default 42 is not among the stored values, so a missing entry cannot pass for a
        // correct one.
        const float read = prefs.GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, values[i]);
        // Negative zero equals zero, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(values[i]));
    }
    // NaN is unequal even to itself and therefore cannot go through the loop of comparisons.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
}

TEST(Preferences, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    testing::TempDir dir;
    const fs::path file = dir.Path() / "preferences.sqlite";
    std::string garbage;
    // 200 lines of 23 bytes make 4600 bytes, long enough to contain a database header but starting
    // with the wrong text.
    for (int i = 0; i < 200; ++i) {
        garbage += "this is not a database\n";
    }
    WriteBytes(file, garbage);
    // A write-ahead log belongs to its database by name. Left behind, this one would sit beside
    // the fresh store's file, so it has to move along with the garbage.
    WriteBytes(WithSuffix(file, "-wal"), "stale log");

    LogCapture log;
    Preferences prefs(dir.Path());
    const auto damaged = DamagedFiles(dir.Path());
    ASSERT_EQ(damaged.size(), 1u);
    const auto warnings = Warnings(log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("'" + file.string() + "'"));
    EXPECT_THAT(warnings[0], HasSubstr("'" + damaged[0].string() + "'"));
    EXPECT_EQ(ReadBytes(damaged[0]), garbage);
    EXPECT_EQ(ReadBytes(WithSuffix(damaged[0], "-wal")), "stale log");

    prefs.SetInt("level", 3);
    EXPECT_EQ(prefs.GetInt("level"), 3);
    Preferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("level"), 3);
    // Still the single warning from the first opening: the fresh store opens again without
    // complaint.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(Preferences, ASecondDamagedFileDoesNotReplaceTheFirst) {
    testing::TempDir dir;
    const fs::path file = dir.Path() / "preferences.sqlite";
    LogCapture log;
    WriteBytes(file, std::string(600, 'A'));
    // The temporary store opens, moves the file aside and closes within this statement, so the
    // next write replaces a fresh store that nobody holds open.
    Preferences{dir.Path()};
    WriteBytes(file, std::string(600, 'B'));
    Preferences{dir.Path()};

    EXPECT_EQ(Warnings(log).size(), 2u);
    std::vector<std::string> contents;
    for (const auto& damaged : DamagedFiles(dir.Path())) {
        contents.push_back(ReadBytes(damaged));
    }
    // Both contents must survive, so two moves in quick succession need different names. Directory
    // order is unspecified, hence the unordered match.
    EXPECT_THAT(contents, UnorderedElementsAre(std::string(600, 'A'), std::string(600, 'B')));
}

TEST(Preferences, DatabaseFailingItsIntegrityCheckIsMovedAside) {
    testing::TempDir dir;
    {
        Preferences prefs(dir.Path());
        // 400 values of 100 bytes are about 40,000 bytes, enough to spread the table over many
        // pages.
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    // A valid header over broken pages.
    const fs::path file = dir.Path() / "preferences.sqlite";
    // Read after the store has closed, when SQLite has normally copied the write-ahead log back
    // into the main file.
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites bytes 4096 to 12287, the second and third pages at a page size of 4096. The first
    // page keeps the header and the schema, so the file still looks like a database and only a
    // deeper check finds the damage.
    bytes.replace(4096, 2 * 4096, 2 * 4096, '\x5a');
    WriteBytes(file, bytes);

    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_THAT(Warnings(log), ElementsAre(HasSubstr("integrity check")));
    const auto damaged = DamagedFiles(dir.Path());
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadBytes(damaged[0]), bytes);
    // The new store starts empty; nothing is carried over from the damaged one.
    EXPECT_FALSE(prefs.Has("key1"));
}

// A connection of another program to `file`, for making foreign databases and holding locks.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) {
        // SQLite usually hands back a handle even when opening fails, and the destructor closes it
        // in that case too.
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    ~OtherConnection() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // A failing statement is recorded as a test failure without throwing, so the message is still
    // freed and the test goes on. Freeing a null message does nothing.
    void Run(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(Preferences, AForeignDatabaseIsMovedAsideExactlyAsItWas) {
    // Three ways to be foreign: a table of another name, a table with the store's own name but
    // other columns, and a database with no table at all, only a view.
    const char* const schemas[] = {
        "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ada', 3);",
        "CREATE TABLE preferences (id INTEGER PRIMARY KEY, setting TEXT);",
        "CREATE VIEW answer AS SELECT 42;",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        testing::TempDir dir;
        const fs::path file = dir.Path() / "preferences.sqlite";
        {
            OtherConnection other(file);
            other.Run(schema);
        }
        // Taken after the other connection has closed, so that the bytes are final and can be
        // compared with the moved file.
        const std::string before = ReadBytes(file);

        LogCapture log;
        Preferences prefs(dir.Path());

        const auto damaged = DamagedFiles(dir.Path());
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(ReadBytes(damaged[0]), before);
        EXPECT_THAT(Warnings(log), ElementsAre(HasSubstr("not a Tunnelfall preference store")));
        prefs.SetInt("level", 2);
        EXPECT_EQ(Preferences(dir.Path()).GetInt("level"), 2);
    }
}

TEST(Preferences, AStoreWithATableOfAnotherProgramBesideItsOwnIsKept) {
    testing::TempDir dir;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("level", 4);
    }
    {
        OtherConnection other(dir.Path() / "preferences.sqlite");
        // Unlike the foreign databases above, this file already has the store's own table, so an
        // extra one must not get it moved aside.
        other.Run("CREATE TABLE notes (text TEXT)");
    }
    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("level"), 4);
    EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Preferences, AWriteWaitsForAnotherConnectionsLock) {
    testing::TempDir dir;
    Preferences prefs(dir.Path());
    OtherConnection other(prefs.File());
    // Takes the write lock at once, where a plain BEGIN would wait for the first write.
    other.Run("BEGIN IMMEDIATE");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Run("COMMIT");
    });

    prefs.SetInt("level", 5);  // would fail at once without waiting

    // Waits for the COMMIT to finish before the value is read and the connection goes out of
    // scope.
    release.join();
    EXPECT_EQ(Preferences(dir.Path()).GetInt("level"), 5);
}

TEST(Preferences, ALockHeldTooLongFailsTheWriteNamingTheFile) {
    testing::TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("level", 1);
    OtherConnection other(prefs.File());
    // This thread holds the lock itself and lets go only after the write has failed, so no amount
    // of waiting can succeed.
    other.Run("BEGIN IMMEDIATE");

    const auto start = std::chrono::steady_clock::now();
    const auto error = ErrorOf([&] { prefs.SetInt("level", 2); });
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_THAT(error, ::testing::Optional(HasSubstr("'" + prefs.File().string() + "'")));
    EXPECT_THAT(error, ::testing::Optional(HasSubstr("locked")));
    // The lower bound shows that the write kept trying well beyond the 300 ms of the previous
    // test; the upper bound shows that it gives up.
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_LT(waited, std::chrono::seconds(10));
    other.Run("ROLLBACK");
    // The failed write left nothing behind, and the store is usable again once the lock is gone.
    EXPECT_EQ(prefs.GetInt("level"), 1);
}

TEST(Preferences, AReadOnlyFileFailsTheWriteNamingTheFile) {
    testing::TempDir dir;
    fs::path file;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("level", 1);
        file = prefs.File();
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permission bits do not stop a privileged user such as root, for whom the write would succeed
    // and the test would mean nothing.
    if (access(file.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write read-only files";
    }
    LogCapture log;
    // Opening and writing are both inside, so the error may come from either step.
    const auto error = ErrorOf([&] {
        Preferences prefs(dir.Path());
        prefs.SetInt("level", 2);
    });
    EXPECT_THAT(error, ::testing::Optional(HasSubstr("'" + file.string() + "'")));
    // A file that cannot be written is not damaged and has to stay where it is.
    EXPECT_TRUE(DamagedFiles(dir.Path()).empty());
}

TEST(Preferences, CreatesAMissingFolder) {
    testing::TempDir dir;
    const fs::path folder = dir.Path() / "a" / "b";
    Preferences prefs(folder);
    prefs.SetInt("k", 1);
    EXPECT_TRUE(fs::is_regular_file(folder / "preferences.sqlite"));
}

TEST(Preferences, UnusablePathsRaiseNamingThePath) {
    testing::TempDir dir;
    // A regular file stands where a parent folder is needed, so the folder below it cannot be
    // created.
    WriteBytes(dir.Path() / "file", "x");
    const fs::path folder = dir.Path() / "file" / "sub";
    EXPECT_THAT(ErrorOf([&] { Preferences prefs(folder); }),
                ::testing::Optional(HasSubstr(folder.string())));

    // SQLite cannot open a folder that stands where the file should be; that is not damage.
    const fs::path blocked = dir.Path() / "blocked";
    fs::create_directories(blocked / "preferences.sqlite");
    EXPECT_THAT(ErrorOf([&] { Preferences prefs(blocked); }),
                ::testing::Optional(HasSubstr((blocked / "preferences.sqlite").string())));
    EXPECT_TRUE(DamagedFiles(blocked).empty());
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may become invalid once the
            // variable is changed. The name is kept only as a pointer and must outlive this
            // object, as the literals used here do.
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is removed again and not left
    // as an empty string. The environment is shared by the whole process, and a leftover value
    // would reach later tests.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Preferences, DefaultFolderFollowsXdg) {
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(Preferences::DefaultFolder(), fs::path("/data/tunnelfall"));
    }
    {
        // A relative path in this variable does not count, so the folder falls back to the one
        // under HOME, just as when the variable is unset.
        const ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Preferences::DefaultFolder(), fs::path("/home/player/.local/share/tunnelfall"));
    }
    const ScopedEnv data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Preferences::DefaultFolder(), fs::path("/home/player/.local/share/tunnelfall"));
}

}  // namespace
}  // namespace tf
