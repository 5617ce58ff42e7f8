/*
 * Turns an end reason into its fixed text by searching a constant table of pairs.
 */
#include "flow/EndReason.h"

#include <utility>

namespace tf {

namespace {

// Every reason with its name; None keeps the empty name.
constexpr std::pair<EndReason, const char*> Names[] = {
    {EndReason::None, ""},
    {EndReason::GoalReached, "goal-reached"},
    {EndReason::LiquidReachedCharacter, "liquid-reached-character"},
    {EndReason::WalkerCaughtCharacter, "walker-caught-character"},
    {EndReason::LiquidReachedGoal, "liquid-reached-goal"},
    {EndReason::WalkerReachedGoal, "walker-reached-goal"},
};

}  // namespace

// A reason without a row in the table falls through to the empty name, so a new enumerator needs
// its own row.
const char* EndReasonName(EndReason reason) {
    for (const auto& [known, name] : Names) {
        if (known == reason) {
            return name;
        }
    }
    return "";
}

}  // namespace tf
