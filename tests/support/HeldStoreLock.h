#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "tests/support/CommandRun.h"

namespace tf::testing {

// Another program holding a preference store's write lock: the sqlite3 shell, in a child
// process, inside BEGIN EXCLUSIVE until this goes. The store's file must exist already.
// Reads still work meanwhile (WAL); every write waits for the lock and then fails.
class HeldStoreLock {
public:
    // Whether the sqlite3 shell is there (package sqlite3, scripts/setup.sh).
    static bool Available() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

    explicit HeldStoreLock(const std::filesystem::path& database)
        : ready_(database.string() + ".held") {
        std::filesystem::remove(ready_);
        shell_ = popen(("sqlite3 " + ShellQuoted(database.string()) + " >/dev/null").c_str(), "w");
        if (shell_ == nullptr) {
            return;
        }
        // The shell reads its lines in order: the file appears once the lock is held.
        const std::string script =
            "BEGIN EXCLUSIVE;\n.system touch " + ShellQuoted(ready_.string()) + "\n";
        std::fputs(script.c_str(), shell_);
        std::fflush(shell_);
        for (int wait = 0; wait < 500 && !Held(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~HeldStoreLock() {
        if (shell_ != nullptr) {
            // End of input ends the shell, and its transaction with it.
            pclose(shell_);
        }
        std::error_code ignored;
        std::filesystem::remove(ready_, ignored);
    }
    HeldStoreLock(const HeldStoreLock&) = delete;
    HeldStoreLock& operator=(const HeldStoreLock&) = delete;

    bool Held() const { return std::filesystem::exists(ready_); }

private:
    std::filesystem::path ready_;
    FILE* shell_ = nullptr;
};

}  // namespace tf::testing
