#include "platform/store/Preferences.h"

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/files/FileWriteError.h"
#include "platform/store/StoreSync.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace tf {

namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value as bound (INTEGER, REAL,
// TEXT); the type column says which setter wrote it. A NaN float is stored as NULL (SQLite
// turns a bound NaN into NULL) and read back as NaN.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";
constexpr const char* SelectSql = "SELECT value FROM preferences WHERE key = ?1 AND type = ?2";
constexpr const char* HasSql = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* UpsertSql =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM preferences";

constexpr std::string_view IntType = "int";
constexpr std::string_view FloatType = "float";
constexpr std::string_view StringType = "string";

// How long a write waits for another connection's lock before failing.
constexpr int BusyTimeoutMs = 2000;

// Side files SQLite may keep next to the database; they move aside with it.
constexpr const char* SideSuffixes[] = {"-wal", "-shm", "-journal"};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The file on disk is not a usable preference store (not a database, corrupt, foreign schema).
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resets a statement and drops its bindings when a call is done with it, even on a throw.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// UTC date and time for file names, e.g. 20250131T235959Z.
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// Renames `file` and its side files to a fresh "<file>.damaged-<timestamp>[-n]"; overwrites
// nothing and deletes nothing. Returns the new path of the database file.
fs::path MoveAside(const fs::path& file) {
    const std::string base = ".damaged-" + Timestamp();
    fs::path target;
    for (int attempt = 0;; ++attempt) {
        target = WithSuffix(file, attempt == 0 ? base : base + "-" + std::to_string(attempt));
        bool taken = Exists(target);
        for (const char* suffix : SideSuffixes) {
            taken = taken || Exists(WithSuffix(target, suffix));
        }
        if (!taken) {
            break;
        }
    }
    auto move = [](const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::rename(from, to, error);
        if (error) {
            throw PreferencesError("Preferences: cannot move the damaged file " + Quoted(from) +
                                   " to " + Quoted(to) + ": " + error.message());
        }
    };
    move(file, target);
    for (const char* suffix : SideSuffixes) {
        if (Exists(WithSuffix(file, suffix))) {
            move(WithSuffix(file, suffix), WithSuffix(target, suffix));
        }
    }
    return target;
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw PreferencesError("Preferences: cannot create the folder " + Quoted(folder) + ": " +
                               error.message());
    }
    if (!fs::is_directory(folder, error)) {
        throw PreferencesError("Preferences: " + Quoted(folder) + " is not a folder");
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty view gets a real empty string.
    // SQLITE_STATIC is safe: StatementUse clears the bindings before the text can go away.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

struct Preferences::Impl {
    fs::path file;
    // Declared before the statements, so the statements are finalised first.
    Connection db;
    Statement select;
    Statement has;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    // True while Open runs: only then does a damaged file get moved aside.
    bool opening = false;

    // While opening, raises DamagedFile for a file that is not a usable store; otherwise
    // raises PreferencesError.
    [[noreturn]] void Fail(int code, std::string_view doing) const {
        const std::string detail = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        const int primary = code & 0xff;
        if (opening && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)) {
            throw DamagedFile(detail);
        }
        if (const std::optional<std::string> full = NoRoom(primary)) {
            throw PreferencesError("Preferences: cannot write " + Quoted(file) + ": " + *full +
                                   " (" + detail + ")");
        }
        throw PreferencesError("Preferences: cannot " + std::string(doing) + " " + Quoted(file) +
                               ": " + detail);
    }

    // Even a read may need room: a store in WAL mode maps a side file of its own. A disk that is
    // full (or a file size limit, a read-only disk) says so, whatever SQLite was doing then.
    std::optional<std::string> NoRoom(int primary) const {
        if (primary == SQLITE_FULL) {
            return FileWriteError::Reason(ENOSPC);
        }
        if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) {
            return std::nullopt;
        }
        const int error = db ? sqlite3_system_errno(db.get()) : 0;
        if (error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS) {
            return FileWriteError::Reason(error);
        }
        return std::nullopt;
    }

    void Exec(const char* sql, std::string_view doing) {
        const int code = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            Fail(code, doing);
        }
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int code =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        Statement statement(raw);
        if (code == SQLITE_ERROR) {
            // Our own SQL only fails to compile against a table of another shape.
            throw DamagedFile(std::string("not a Tunnelfall preference store (") +
                              sqlite3_errmsg(db.get()) + ")");
        }
        if (code != SQLITE_OK) {
            Fail(code, "read");
        }
        return statement;
    }

    // Runs a pragma and returns the text of its first row ("" when it has none).
    std::string Pragma(const char* sql, std::string_view doing) {
        const Statement statement = Prepare(sql);
        const int code = sqlite3_step(statement.get());
        if (code == SQLITE_DONE) {
            return "";
        }
        if (code != SQLITE_ROW) {
            Fail(code, doing);
        }
        const auto* text = sqlite3_column_text(statement.get(), 0);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

    // Raises DamagedFile for a database some other program made: it is moved aside exactly as
    // it was, so this runs before anything (the journal mode, our table) is written to it.
    void CheckForeign() {
        const Statement objects = Prepare("SELECT type, name FROM sqlite_master");
        std::string other;
        bool ours = false;
        for (int code; (code = sqlite3_step(objects.get())) != SQLITE_DONE;) {
            if (code != SQLITE_ROW) {
                Fail(code, "read");
            }
            const std::string type = ColumnText(objects.get(), 0);
            const std::string name = ColumnText(objects.get(), 1);
            ours = ours || (type == "table" && name == "preferences");
            // Names of another program's file go to the log: any bytes, so escaped.
            other = other.empty() ? type + " '" + LogText::Escaped(name) + "'" : other;
        }
        if (!other.empty() && !ours) {
            throw DamagedFile("not a Tunnelfall preference store (it holds " + other + ")");
        }
        if (ours && TableColumns() != "key,type,value") {
            throw DamagedFile(
                "not a Tunnelfall preference store (its table 'preferences' has"
                " the columns " +
                LogText::Escaped(TableColumns()) + ")");
        }
    }

    std::string TableColumns() {
        const Statement columns = Prepare("SELECT name FROM pragma_table_info('preferences')");
        std::string names;
        for (int code; (code = sqlite3_step(columns.get())) != SQLITE_DONE;) {
            if (code != SQLITE_ROW) {
                Fail(code, "read");
            }
            names += (names.empty() ? "" : ",") + ColumnText(columns.get(), 0);
        }
        return names;
    }

    void Open() {
        opening = true;
        sqlite3* raw = nullptr;
        const auto name = file.u8string();
        const int code = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &raw,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db.reset(raw);
        if (code != SQLITE_OK) {
            Fail(code, "open");
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
        // Until the file is known to be sound, closing must not checkpoint a WAL into it.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        std::string integrity = Pragma("PRAGMA integrity_check(1)", "check");
        if (integrity != "ok") {
            std::replace(integrity.begin(), integrity.end(), '\n', ' ');
            throw DamagedFile("integrity check: " + integrity);
        }
        CheckForeign();
        const std::string mode = Pragma("PRAGMA journal_mode = WAL", "set the journal mode of");
        if (mode != "wal") {
            Log::Warning("Preferences: " + Quoted(file) +
                         " could not use WAL journal mode (it uses " + mode + ")");
        }
        Exec("PRAGMA synchronous = FULL", "configure");
        Exec(CreateTableSql, "create the table in");
        select = Prepare(SelectSql);
        has = Prepare(HasSql);
        upsert = Prepare(UpsertSql);
        remove = Prepare(DeleteSql);
        removeAll = Prepare(DeleteAllSql);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        opening = false;
    }

    void Close() {
        removeAll.reset();
        remove.reset();
        upsert.reset();
        has.reset();
        select.reset();
        db.reset();
    }

    // Steps a statement that returns at most one row; true when it returned one.
    bool StepRow(sqlite3_stmt* statement, std::string_view doing) const {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            return true;
        }
        if (code != SQLITE_DONE) {
            Fail(code, doing);
        }
        return false;
    }

    // Runs `use(statement)` on the row stored under `key` with `type`, if there is one.
    template <typename Use>
    void WithValue(std::string_view key, std::string_view type, Use&& use) const {
        const StatementUse scope(select.get());
        BindText(select.get(), 1, key);
        BindText(select.get(), 2, type);
        if (StepRow(select.get(), "read")) {
            use(select.get());
        }
    }

    // Stores one value: `bind(statement, index)` binds it as parameter 3.
    template <typename Bind>
    void Store(std::string_view key, std::string_view type, Bind&& bind) {
        const StatementUse scope(upsert.get());
        BindText(upsert.get(), 1, key);
        BindText(upsert.get(), 2, type);
        bind(upsert.get(), 3);
        StepRow(upsert.get(), "write");
        StoreSync::Written();
    }
};

fs::path Preferences::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "tunnelfall";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return fs::path(home) / ".local" / "share" / "tunnelfall";
    }
    throw PreferencesError(
        "Preferences: no data folder (neither XDG_DATA_HOME nor HOME is set); give a folder");
}

Preferences::Preferences(const fs::path& folder) : impl_(std::make_unique<Impl>()) {
    CreateFolder(folder);
    impl_->file = folder / FileName;
    std::string damage;
    try {
        impl_->Open();
        StoreSync::Written();
        return;
    } catch (const DamagedFile& error) {
        damage = error.what();
    }
    impl_->Close();
    const fs::path movedTo = MoveAside(impl_->file);
    Log::Warning("Preferences: the damaged store " + Quoted(impl_->file) + " (" + damage +
                 ") was moved to " + Quoted(movedTo) + "; starting a fresh store");
    try {
        impl_->Open();
    } catch (const DamagedFile& error) {
        throw PreferencesError("Preferences: the fresh store " + Quoted(impl_->file) +
                               " is unusable: " + error.what());
    }
    StoreSync::Written();
}

Preferences::~Preferences() = default;
Preferences::Preferences(Preferences&&) noexcept = default;
Preferences& Preferences::operator=(Preferences&&) noexcept = default;

std::optional<int> Preferences::FindInt(std::string_view key) const {
    std::optional<int> result;
    impl_->WithValue(key, IntType, [&](sqlite3_stmt* row) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 0);
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER &&
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            result = static_cast<int>(value);
        }
    });
    return result;
}

int Preferences::GetInt(std::string_view key, int def) const {
    return FindInt(key).value_or(def);
}

void Preferences::SetInt(std::string_view key, int value) {
    impl_->Store(key, IntType, [&](sqlite3_stmt* statement, int index) {
        sqlite3_bind_int(statement, index, value);
    });
}

std::optional<float> Preferences::FindFloat(std::string_view key) const {
    std::optional<float> result;
    impl_->WithValue(key, FloatType, [&](sqlite3_stmt* row) {
        const int type = sqlite3_column_type(row, 0);
        if (type == SQLITE_FLOAT) {
            result = static_cast<float>(sqlite3_column_double(row, 0));
        } else if (type == SQLITE_NULL) {
            result = std::numeric_limits<float>::quiet_NaN();
        }
    });
    return result;
}

float Preferences::GetFloat(std::string_view key, float def) const {
    return FindFloat(key).value_or(def);
}

void Preferences::SetFloat(std::string_view key, float value) {
    impl_->Store(key, FloatType, [&](sqlite3_stmt* statement, int index) {
        sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

std::optional<std::string> Preferences::FindString(std::string_view key) const {
    std::optional<std::string> result;
    impl_->WithValue(key, StringType, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            result.emplace(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        }
    });
    return result;
}

std::string Preferences::GetString(std::string_view key, std::string def) const {
    std::optional<std::string> found = FindString(key);
    return found ? std::move(*found) : std::move(def);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    impl_->Store(key, StringType,
                 [&](sqlite3_stmt* statement, int index) { BindText(statement, index, value); });
}

bool Preferences::Has(std::string_view key) const {
    const StatementUse scope(impl_->has.get());
    BindText(impl_->has.get(), 1, key);
    return impl_->StepRow(impl_->has.get(), "read");
}

void Preferences::Delete(std::string_view key) {
    const StatementUse scope(impl_->remove.get());
    BindText(impl_->remove.get(), 1, key);
    impl_->StepRow(impl_->remove.get(), "write");
    StoreSync::Written();
}

void Preferences::DeleteAll() {
    const StatementUse scope(impl_->removeAll.get());
    impl_->StepRow(impl_->removeAll.get(), "write");
    StoreSync::Written();
}

const fs::path& Preferences::File() const {
    return impl_->file;
}

}  // namespace tf
