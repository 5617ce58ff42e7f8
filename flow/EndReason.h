#pragma once

namespace tf {

// Why a game ended, as the actor that reported the accepted outcome names it.
enum class EndReason {
    None,
    GoalReached,
    LiquidReachedCharacter,
    WalkerCaughtCharacter,
    LiquidReachedGoal,
    WalkerReachedGoal,
};

// "liquid-reached-character" and so on, for the program's game-end line; "" for None.
const char* EndReasonName(EndReason reason);

}  // namespace tf
