#pragma once

#include <string>

namespace tf {

// How a run ended: a game end (the win or lose screen shown), the time limit, the player closing
// the window, or input the run could not start with.
struct GameResult {
    enum class Kind { GameEnd, Timeout, Closed, BadInput };

    Kind kind = Kind::Timeout;
    bool victory = false;
    // The level template played, in the scene's list.
    int templateIndex = 0;
    // The stored level counter after the end.
    int counter = 0;
    // Game seconds from the start of the game to the screen (or to the time limit).
    double time = 0.0;
    // For BadInput: what was wrong, naming the file and the field.
    std::string error;
    // A screenshot or record that could not be written after the game, naming the file.
    std::string outputError;

    // {"event": "game-end", "outcome": "win", "template": 0, "counter": 1, "time": 2.5}, or
    // "timeout" without the outcome. Empty for Closed and BadInput.
    std::string Line() const;
    // 0 after a game end, a timeout or a closed window; 2 for bad input; 1 when an output file
    // could not be written.
    int ExitCode() const { return kind == Kind::BadInput ? 2 : outputError.empty() ? 0 : 1; }
};

}  // namespace tf
