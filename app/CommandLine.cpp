/*
 * Turns the argument list into one CommandLine, or into a Problem whose message quotes the
 * argument at fault. The first argument picks the grammar: "dig" and "--fields" have parsers of
 * their own, and everything else is read as options for playing. The play parser splits each
 * option into a name and a value and hands both to Apply, which checks them and writes into the
 * GameOptions inside the result. Parsing stops at the first error or help flag, so the order of
 * the arguments decides which one counts. Files are not opened here; paths are stored as given.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "app/DigRequest.h"
#include "platform/core/FloatText.h"

namespace tf {
namespace {

// Wraps a message as a Problem with no file set, since the fault lies in the arguments. Callers
// return it directly and it converts to a failed Result.
Problem Failure(std::string error) {
    return Problem{.message = std::move(error)};
}

// Starts from a fresh CommandLine, so options read before the help flag are dropped.
CommandLine Help() {
    CommandLine line;
    line.action = CommandLine::Action::Help;
    return line;
}

bool IsHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// Expects arguments[0] to be "dig", which Parse has checked. Without a file, input stays empty,
// and that means stdin.
Result<CommandLine> ParseDig(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Dig;
    // Starts at 1 to step over the command word.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (IsHelp(argument)) {
            return Help();
        }
        // A lone "-" is the usual name for stdin, so it passes as an input here, while "-x" or
        // "--x" is refused as an option.
        if (argument.starts_with("-") && argument != "-") {
            return Failure("unknown option \"" + argument + "\" for dig");
        }
        // Input being set already means this is a second file. "dig -" followed by "a.json" fails
        // here too, because "-" counts as an input.
        if (line.input) {
            return Failure("dig reads one input file, not \"" + *line.input + "\" and \"" +
                           argument + "\"");
        }
        line.input = argument;
    }
    return line;
}

// Expects arguments[0] to be "--fields", so a size of 1 lists all types and a size of 2 names one.
// The type name is passed on as text without checking that it exists.
Result<CommandLine> ParseFields(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Fields;
    // The count is tested before help, so "--fields A --help" is refused for having two operands.
    if (arguments.size() > 2) {
        return Failure("--fields lists one component type or all, not \"" + arguments[1] +
                       "\" and \"" + arguments[2] + "\"");
    }
    if (arguments.size() == 2) {
        if (IsHelp(arguments[1])) {
            return Help();
        }
        line.fieldsType = arguments[1];
    }
    return line;
}

// Whole text as an integer in [min, max].
std::optional<std::int64_t> Integer(const std::string& text, std::int64_t min, std::int64_t max) {
    // from_chars skips no spaces and takes no leading "+", and it reports an empty text or a
    // 64-bit overflow through problem. Text such as "12x" parses as 12 but leaves at short of end,
    // so it is refused as well.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || at != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Accepts finite values above zero. Zero, negative numbers, infinity and NaN all give nullopt, as
// does text that FloatText cannot parse.
std::optional<double> Seconds(const std::string& text) {
    const std::optional<double> value = FloatText::Parse(text);
    if (!value || !std::isfinite(*value) || *value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

// The options that name a file or a folder, each with the option it sets.
const std::pair<std::string_view, std::optional<std::filesystem::path> GameOptions::*>
    PathOptions[] = {
        {"--content", &GameOptions::contentRoot},  {"--data-dir", &GameOptions::dataDir},
        {"--level-file", &GameOptions::levelFile}, {"--replay", &GameOptions::replayFile},
        {"--record", &GameOptions::recordFile},    {"--screenshot", &GameOptions::screenshotFile},
};

// Applies one option with its value; an error message, or "" when it was fine.
std::string Apply(const std::string& name, const std::string& value, GameOptions& game) {
    // Builds the message for a value that does not fit, for example: option --seed expects a whole
    // number from 0 to 4294967295, not "x".
    const auto bad = [&](const char* expected) {
        return "option " + name + " expects " + expected + ", not \"" + value + "\"";
    };
    // A new option needs its name here as well as a PathOptions row or a branch below. Without the
    // name it is refused as unknown; with only the name it would be accepted and set nothing.
    static const std::set<std::string, std::less<>> known = {
        "--content",    "--data-dir", "--level-file", "--replay",  "--record",
        "--screenshot", "--level",    "--seed",       "--max-time"};
    // Checked before the empty value, so a misspelt option without a value is reported as unknown
    // and not as lacking a value.
    if (!known.contains(name)) {
        return "unknown option \"" + name + "\"";
    }
    // Catches both "--seed=" and an option that had no usable argument after it, since the caller
    // passes "" for either.
    if (value.empty()) {
        return "option " + name + " needs a value";
    }
    for (const auto& [option, path] : PathOptions) {
        if (name == option) {
            // The table holds pointers to members, so this one assignment serves every path
            // option. Giving an option twice overwrites the earlier value.
            game.*path = value;
            return {};
        }
    }
    if (name == "--level") {
        // The upper bound is the largest int, which makes the cast below lossless.
        const auto level = Integer(value, 0, std::numeric_limits<int>::max());
        if (!level) {
            return bad("a level counter, a whole number 0 or more");
        }
        game.level = static_cast<int>(*level);
    } else if (name == "--seed") {
        // Parsed as 64 bits so that 4294967296 is seen as too large instead of wrapping to 0 in
        // the 32-bit cast.
        const auto seed = Integer(value, 0, std::numeric_limits<std::uint32_t>::max());
        if (!seed) {
            return bad("a whole number from 0 to 4294967295");
        }
        game.seed = static_cast<std::uint32_t>(*seed);
    } else if (name == "--max-time") {
        const auto seconds = Seconds(value);
        if (!seconds) {
            return bad("seconds above 0");
        }
        game.maxTime = *seconds;
    }
    return {};
}

// Reads options from index 0, as there is no command word to skip. An empty list returns the
// defaults, which is a plain Play.
Result<CommandLine> ParsePlay(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (IsHelp(argument)) {
            return Help();
        }
        // The one option without a value, so it is handled before the splitting below. A word
        // after it is not taken as its value, and "--headless=1" does not match here and ends up
        // as an unknown option.
        if (argument == "--headless") {
            line.game.headless = true;
            continue;
        }
        // A bare word gets here only when no option before it took it as a value. "-x" is reported
        // as an option and "x" as a command.
        if (!argument.starts_with("--")) {
            return Failure(argument.starts_with("-") ? "unknown option \"" + argument + "\""
                                                     : "unknown command \"" + argument + "\"");
        }
        std::string name = argument;
        std::string value;
        // Splits at the first "=", so "--content=a=b" gives the value "a=b". With "=" present the
        // next argument is left alone, even when the value is empty.
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
            // Moves i past the value so the loop does not read it again. Arguments starting with
            // "--" are not taken, so "--level --headless" reports a missing value, while "-5" is
            // taken and then fails the range check in Apply.
            value = arguments[++i];
        }
        // Apply may already have filled other fields of line.game, but a failure returns only the
        // Problem and line is discarded.
        if (std::string error = Apply(name, value, line.game); !error.empty()) {
            return Failure(std::move(error));
        }
    }
    return line;
}

}  // namespace

// Only the first position selects a command. In "--headless dig" the word reaches ParsePlay and is
// refused as an unknown command, and "--fields" after another option is refused as an unknown
// option.
Result<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments.front() == "dig") {
        return ParseDig(arguments);
    }
    if (!arguments.empty() && arguments.front() == "--fields") {
        return ParseFields(arguments);
    }
    return ParsePlay(arguments);
}

// The two dig limits are taken from DigRequest, so they follow the parser. The option names, the
// seed range and the other numbers are typed into the text and must be edited along with Apply.
std::string CommandLine::Usage() {
    return "Tunnelfall: dig tunnels so the character falls to the goal.\n"
           "\n"
           "Usage: tunnelfall [OPTIONS]\n"
           "       tunnelfall dig [FILE]\n"
           "       tunnelfall --fields [TYPE]\n"
           "       tunnelfall --help\n"
           "\n"
           "Plays the game in a window, or off-screen with --headless or when there is no\n"
           "usable display (it then says why on stderr). Headless frames are exactly 1/60 s of\n"
           "game time, run as fast as the machine allows; a headless run without --replay plays\n"
           "a demo that digs from the character to the nearest goal, on a throwaway preference\n"
           "store unless --data-dir is given, so it never changes the player's progress.\n"
           "\n"
           "Options:\n"
           "  --headless          run off-screen even when a display is there\n"
           "  --content DIR       the content folder (default: content in the current folder,\n"
           "                      else the one beside the program: ../../content from\n"
           "                      build/release/tunnelfall, ../share/tunnelfall/content\n"
           "                      installed)\n"
           "  --data-dir DIR      where the preference store lives (default: the user's data\n"
           "                      folder, $XDG_DATA_HOME/tunnelfall or\n"
           "                      ~/.local/share/tunnelfall; the headless demo: a throwaway one)\n"
           "  --level N           set the stored level counter to N before the game starts\n"
           "  --level-file FILE   play this level template instead of the scene's level list;\n"
           "                      FILE is taken from the current folder or else from the\n"
           "                      content folder, and must lie inside the content folder\n"
           "  --replay FILE       feed the timed pointer and keyboard events of FILE:\n"
           "                      {\"events\": [{\"t\": 0.5, \"type\": \"down\", \"world\": [x, "
           "y]},\n"
           "                                  {\"t\": 0.55, \"type\": \"drag\", \"world\": [x, "
           "y]},\n"
           "                                  {\"t\": 0.9, \"type\": \"up\", \"screen\": [x, "
           "y]}]}\n"
           "                      t: seconds since the first game started, on the real frame\n"
           "                      clock (it runs on while the tuning panel pauses the game);\n"
           "                      \"world\": a world point, \"screen\": pixels of the 720 x 1280\n"
           "                      screen, origin bottom left; a drag is a pointer move. For the\n"
           "                      text being edited: {\"t\": 1, \"type\": \"text\", \"text\": "
           "\"1.2\"}\n"
           "                      and {\"t\": 1.1, \"type\": \"key\", \"key\": K} with K one of\n"
           "                      submit, cancel, backspace, delete, left, right, home, end,\n"
           "                      selectAll (\"shift\": true stretches the selection). Every\n"
           "                      point, press, drag or release, must be on the screen when it\n"
           "                      is due: one off it is a bad replay (exit 2 naming the event)\n"
           "  --record FILE       write the session's pointer and keyboard events to FILE, in\n"
           "                      the same form; kept up to date as the session goes, so it\n"
           "                      survives Ctrl+C, a closed window or a lost display\n"
           "  --screenshot FILE   save the last frame as a PNG\n"
           "  --max-time S        stop after S seconds of frame time (default 60 headless; with a\n"
           "                      window, until it is closed)\n"
           "  --seed N            seed the random source (0 to 4294967295)\n"
           "  -h, --help          show this help and exit\n"
           "\n"
           "Each game end prints one JSON line on stdout:\n"
           "  {\"event\": \"game-end\", \"outcome\": \"win\" | \"lose\", \"template\": I,\n"
           "   \"counter\": C, \"time\": T}\n"
           "with \"saved\": false added when the counter could not be stored. A run stopped by\n"
           "--max-time prints {\"event\": \"timeout\", ...} with the same fields but the\n"
           "outcome. Headless runs (and window runs with --replay) stop at the first game end.\n"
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
           "               with at most " +
           std::to_string(DigRequest::MaxSides) + " sides to a circle and " +
           std::to_string(DigRequest::MaxPoints) +
           " points to a polygon\n"
           "               or a drag\n"
           "\n"
           "  --fields [TYPE]\n"
           "               list every component type a level may use, or only TYPE, with its\n"
           "               fields (name: form = default, accepted names) and the methods an\n"
           "               event can call\n"
           "\n"
           "Exit status: 0 after a game end, a timeout or a closed window (or a dig report);\n"
           "2 for bad arguments, content or input files, or a store that cannot take --level;\n"
           "3 when a game's progress could not be saved; 1 for an internal error or an output\n"
           "file that could not be written; 130 or 143 when stopped by SIGINT or SIGTERM.\n";
}

}  // namespace tf
