/*
 * Maps each end reason to a fixed string literal, so callers never own or free the result.
 */
#include "flow/EndReason.h"

namespace tf {

const char* EndReasonName(EndReason reason) {
    switch (reason) {
        case EndReason::None:
            return "";
        case EndReason::GoalReached:
            return "goal-reached";
        case EndReason::LiquidReachedCharacter:
            return "liquid-reached-character";
        case EndReason::WalkerCaughtCharacter:
            return "walker-caught-character";
        case EndReason::LiquidReachedGoal:
            return "liquid-reached-goal";
        case EndReason::WalkerReachedGoal:
            return "walker-reached-goal";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it reads like None.
    return "";
}

}  // namespace tf
