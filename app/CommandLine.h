#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "platform/core/Result.h"

namespace tf {

// What the program was asked to do.
struct CommandLine {
    enum class Action { Play, Help, Dig, Fields };

    Action action = Action::Play;
    // For Play: how the game runs.
    GameOptions game;
    // For Dig: the input file; none (or "-") reads stdin.
    std::optional<std::string> input;
    // For Fields: the one component type to list; none lists them all.
    std::optional<std::string> fieldsType;

    // What the arguments ask for, or what is wrong with them.
    static Result<CommandLine> Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace tf
