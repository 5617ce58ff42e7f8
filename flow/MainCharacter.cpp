/*
 * Decides the player character's fate from physics contacts. Collisions are checked for an enemy
 * and triggers for liquid, and both fall through to the same goal test, so a goal wins whether its
 * collider is solid or a trigger. The outcome is reported together with the task of the sequence
 * played for it.
 */
#include "flow/MainCharacter.h"

#include "flow/Enemy.h"
#include "flow/Goal.h"
#include "flow/OutcomeRules.h"
#include "ground/Liquid.h"
#include "helpers/ActionsSequence.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& MainCharacter::Fields() {
    static const FieldTable table = FieldTable::Of<MainCharacter>(
        Field("deathByLiquid", &MainCharacter::deathByLiquid),
        Field("deathByEnemyActions", &MainCharacter::deathByEnemyActions),
        Field("goalReached", &MainCharacter::goalReached));
    return table;
}

void MainCharacter::OnCollisionEnter2D(const Collision2D& collision) {
    Meet<Enemy>(OutcomeRules::OtherParty(collision), deathByEnemyActions,
                EndReason::WalkerCaughtCharacter);
}

void MainCharacter::OnTriggerEnter2D(Collider2D& other) {
    Meet<Liquid>(OutcomeRules::OtherParty(other), deathByLiquid, EndReason::LiquidReachedCharacter);
}

// Can be defined here because only the two callbacks above instantiate it.
template <class Killer>
void MainCharacter::Meet(SceneObject* party, const Ref<ActionsSequence>& death, EndReason reason) {
    // The killer is tested first, so a party that carries both a killer and a goal counts as a
    // loss.
    if (OutcomeRules::Carries<Killer>(party)) {
        OutcomeRules::Report(GetEngine(), false, OutcomeRules::Play(death), reason);
    } else if (Goal* goal =
                   party != nullptr ? party->FindComponentInAncestors<Goal>(true) : nullptr) {
        Win(*goal);
    }
}

void MainCharacter::Win(Goal& goal) {
    Task task = OutcomeRules::Play(goal.goalReached);
    // Both sequences play; the character's own task is the one handed on.
    if (goalReached.Present()) {
        task = OutcomeRules::Play(goalReached);
    }
    OutcomeRules::Report(GetEngine(), true, std::move(task), EndReason::GoalReached);
    SetEnabled(false);
}

}  // namespace tf
