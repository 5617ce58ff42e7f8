#pragma once

#include <string>

namespace tf {

// How a run ended: a game end (the win or lose screen shown), the time limit, the player closing
// the window, a stop signal (Ctrl+C), or input the run could not start or go on with.
struct GameResult {
    enum class Kind { GameEnd, Timeout, Closed, Interrupted, BadInput };

    // Exit code of a run whose game's progress could not be stored.
    static constexpr int ProgressNotSaved = 3;

    Kind kind = Kind::Timeout;
    bool victory = false;
    // The level template played, in the scene's list.
    int templateIndex = 0;
    // The stored level counter after the end.
    int counter = 0;
    // Game seconds from the start of the game to the screen (or to the time limit).
    double time = 0.0;
    // For GameEnd: why, as the actor that ended it names it ("liquid-reached-character"); empty
    // when it named nothing.
    std::string reason;
    // For Interrupted: the signal that stopped the run.
    int signal = 0;
    // For BadInput: what was wrong, naming the file and the field.
    std::string error;
    // A screenshot or record that could not be written, naming the file.
    std::string outputError;
    // Why the progress could not be stored at the end of a game, naming the store's file.
    std::string saveError;

    // {"event": "game-end", "outcome": "win", "template": 0, "counter": 1, "time": 2.5}, with
    // the "reason" when there is one, "saved": false when the counter did not reach the store; or
    // "timeout" without the outcome. Empty for Closed, Interrupted and BadInput.
    std::string Line() const;
    // 2 for bad input; 128 + the signal when interrupted; ProgressNotSaved when the progress
    // could not be stored; 1 when an output file could not be written; 0 otherwise (a game end,
    // a timeout, a closed window).
    int ExitCode() const;
};

}  // namespace tf
