#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace tf {

// What the program was asked to do.
struct CommandLine {
    enum class Action { Play, Help, Dig, Fields, Fail };

    Action action = Action::Play;
    // For Play: how the game runs.
    GameOptions game;
    // For Dig: the input file; none (or "-") reads stdin.
    std::optional<std::string> input;
    // For Fields: the one component type to list; none lists them all.
    std::optional<std::string> fieldsType;
    // For Fail: what was wrong with the arguments.
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace tf
