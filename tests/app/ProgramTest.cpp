#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the real program with the arguments; stdout and stderr together.
ProgramRun RunProgram(const std::string& arguments) {
    const std::string command = std::string(TUNNELFALL_PROGRAM) + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ProgramTest, HelpDescribesTheProgram) {
    const ProgramRun run = RunProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Usage: tunnelfall"), std::string::npos);
    EXPECT_NE(run.output.find("tunnelfall dig [FILE]"), std::string::npos);
}

TEST(ProgramTest, UnknownArgumentsAreRefusedWithExitCode2) {
    for (const char* arguments : {"--bogus", "fly", "dig --bogus", "dig a.json b.json"}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("tunnelfall: "), std::string::npos) << run.output;
    }
}

}  // namespace
