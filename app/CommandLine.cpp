#include "app/CommandLine.h"

namespace tf {

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
            return line;
        }
        line.action = Action::Fail;
        line.error = argument.starts_with("-") ? "unknown option \"" + argument + "\""
                                               : "unknown command \"" + argument + "\"";
        return line;
    }
    return line;
}

std::string CommandLine::Usage() {
    return "Tunnelfall: dig tunnels so the character falls to the goal.\n"
           "\n"
           "Usage: tunnelfall [--help]\n"
           "\n"
           "Options:\n"
           "  -h, --help   show this help and exit\n"
           "\n"
           "The playable game and its subcommands are still being built; this build offers\n"
           "only this help.\n";
}

}  // namespace tf
