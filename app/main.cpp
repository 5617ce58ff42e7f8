#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DigProbe.h"
#include "app/FieldsListing.h"
#include "app/GameSession.h"

namespace {

int Play(const tf::GameOptions& options) {
    tf::GameSession session(options);
    const tf::GameResult result = session.Run();
    if (result.kind == tf::GameResult::Kind::BadInput) {
        std::fprintf(stderr, "tunnelfall: %s\n", result.error.c_str());
    }
    if (!result.outputError.empty()) {
        std::fprintf(stderr, "tunnelfall: %s\n", result.outputError.c_str());
    }
    return result.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const tf::CommandLine line = tf::CommandLine::Parse(arguments);
    try {
        switch (line.action) {
            case tf::CommandLine::Action::Fail:
                std::fprintf(stderr, "tunnelfall: %s\n\n%s", line.error.c_str(),
                             tf::CommandLine::Usage().c_str());
                return 2;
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
