#include "app/CommandLine.h"

namespace tf {
namespace {

CommandLine Failure(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.error = std::move(error);
    return line;
}

CommandLine ParseDig(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Dig;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            return CommandLine{};
        }
        if (argument.starts_with("-") && argument != "-") {
            return Failure("unknown option \"" + argument + "\" for dig");
        }
        if (line.input) {
            return Failure("dig reads one input file, not \"" + *line.input + "\" and \"" +
                           argument + "\"");
        }
        line.input = argument;
    }
    return line;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return CommandLine{};
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        return CommandLine{};
    }
    if (first == "dig") {
        return ParseDig(arguments);
    }
    return Failure(first.starts_with("-") ? "unknown option \"" + first + "\""
                                          : "unknown command \"" + first + "\"");
}

std::string CommandLine::Usage() {
    return "Tunnelfall: dig tunnels so the character falls to the goal.\n"
           "\n"
           "Usage: tunnelfall [--help]\n"
           "       tunnelfall dig [FILE]\n"
           "\n"
           "Commands:\n"
           "  dig [FILE]   cut holes in a ground and print its rings, outline and mesh as JSON;\n"
           "               reads the request from FILE, or from stdin when FILE is absent or -:\n"
           "               {\"ground\": {\"size\": [w, h], \"resolution\": 1024, \"position\": [x, "
           "y]},\n"
           "                \"ops\": [{\"circle\": {\"at\": [x, y], \"radius\": r, \"sides\": "
           "n}},\n"
           "                        {\"line\": {\"from\": [x, y], \"to\": [x, y], \"thickness\": "
           "t}},\n"
           "                        {\"polygon\": [[x, y], ...]},\n"
           "                        {\"drag\": {\"points\": [[x, y], ...], \"radius\": r, "
           "\"sides\": n}},\n"
           "                        {\"rebuild\": true}]}\n"
           "\n"
           "Options:\n"
           "  -h, --help   show this help and exit\n"
           "\n"
           "Exit status: 0 on success, 2 for bad arguments or malformed input.\n"
           "The playable game is still being built.\n";
}

}  // namespace tf
