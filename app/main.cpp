#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/CommandLine.h"
#include "app/DigProbe.h"
#include "app/FieldsListing.h"
#include "app/GameSession.h"
#include "app/StandardOutput.h"
#include "app/StopSignal.h"

namespace {

#ifdef __EMSCRIPTEN__
// The page's shell shows the text where the game would be.
EM_JS(void, ShowOnPage, (const char* text), { Module["onAbort"](UTF8ToString(text)); });
#endif

// The tests are independent, so one result can print several lines, such as an interruption
// together with a failed save.
void Report(const tf::GameResult& result) {
    if (result.kind == tf::GameResult::Kind::BadInput) {
        std::fprintf(stderr, "tunnelfall: %s\n", result.error.c_str());
    }
    if (result.kind == tf::GameResult::Kind::Interrupted) {
        std::fprintf(stderr, "tunnelfall: stopped by %s\n", tf::StopSignal::Name(result.signal));
    }
    if (!result.saveError.empty()) {
        std::fprintf(stderr, "tunnelfall: the progress was not saved: %s\n",
                     result.saveError.c_str());
    }
    if (!result.outputError.empty()) {
        std::fprintf(stderr, "tunnelfall: %s\n", result.outputError.c_str());
    }
}

int Play(const tf::GameOptions& options) {
    // Installed before the session is built, so a Ctrl+C during its construction is noted instead
    // of ending the program.
    tf::StopSignal::Install();
#ifdef __EMSCRIPTEN__
    // The frames run after main has returned, so the session outlives it; the page stays.
    static std::unique_ptr<tf::GameSession> session;
    session = std::make_unique<tf::GameSession>(options);
    session->Start([](const tf::GameResult& result) {
        Report(result);
        // The page would stay dark: say on it why the game did not start.
        if (result.kind == tf::GameResult::Kind::BadInput) {
            ShowOnPage(result.error.c_str());
        }
    });
    // Not the game's outcome, which goes to the callback.
    return 0;
#else
    tf::GameSession session(options);
    const tf::GameResult result = session.Run();
    Report(result);
    return result.ExitCode();
#endif
}

int Run(const tf::Result<tf::CommandLine>& parsed) {
    if (!parsed) {
        std::fprintf(stderr, "tunnelfall: %s (see tunnelfall --help)\n", parsed.Message().c_str());
        return 2;
    }
    const tf::CommandLine& line = parsed.Value();
    try {
        switch (line.action) {
            case tf::CommandLine::Action::Dig:
                return tf::DigProbe::Main(line.input);
            case tf::CommandLine::Action::Fields:
                return tf::FieldsListing::Main(line.fieldsType);
            case tf::CommandLine::Action::Play:
                return Play(line.game);
            case tf::CommandLine::Action::Help:
                break;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tunnelfall: internal error: %s\n", error.what());
        return 1;
    }
    std::fputs(tf::CommandLine::Usage().c_str(), stdout);
    return 0;
}

// What was printed must have reached the standard output: a full disk behind it is a failed
// write like any other.
int CheckOutput(int code) {
    const tf::Result<void> flushed = tf::StandardOutput::Flush();
    if (flushed) {
        return code;
    }
    std::fprintf(stderr, "tunnelfall: %s\n", flushed.Message().c_str());
    return code == 0 ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Past a file size limit (ulimit -f) the system would end the program without a word; with
    // the signal ignored the write fails instead, and is reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return CheckOutput(Run(tf::CommandLine::Parse(arguments)));
}
