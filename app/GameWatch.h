#pragma once

#include <optional>

#include "app/GameResult.h"

namespace tf {

class Engine;

// Watches the game from outside: when a game starts (the gameplay manager begins play) and
// when it ends (the win or lose screen opens), with the template played and the counter.
class GameWatch {
public:
    // Before each frame: the counter the frame may load a level with.
    void BeforeFrame(const Engine& engine);
    // After each frame: the game end it showed, if any.
    std::optional<GameResult> AfterFrame(const Engine& engine);
    // The run stopped by the time limit, in the current game.
    GameResult Timeout(const Engine& engine) const;

    // Whether the first game has started, and the scaled time at which it did.
    bool Started() const { return firstStart_.has_value(); }
    const std::optional<double>& FirstStart() const { return firstStart_; }
    // Game seconds since the current game started.
    double SinceGameStart(double scaledTime) const { return scaledTime - gameStart_; }

private:
    void NoteStart(double startTime, int levelCount);
    bool EndScreenShown(const Engine& engine, bool& victory) const;

    std::optional<double> firstStart_;
    double gameStart_ = 0.0;
    int counterBefore_ = 0;
    int templateIndex_ = 0;
    bool running_ = false;
    bool reported_ = false;
};

}  // namespace tf
