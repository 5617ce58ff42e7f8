#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tf::testing {

// What a shell command printed and how it ended.
struct CommandRun {
    int exitCode = -1;
    std::string output;
};

// The text as one shell word, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs the command through the shell and collects its standard output; redirect stderr in the
// command itself when it matters.
inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 1024> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace tf::testing
