/*
 * Turns contacts with the goal into a lost game: an enemy's solid collision or liquid entering a
 * trigger plays the matching death sequence and reports the loss with its reason, unless the
 * goal's flag for that danger is off.
 */
#include "flow/Goal.h"

#include "flow/Enemy.h"
#include "flow/OutcomeRules.h"
#include "ground/Liquid.h"
#include "helpers/ActionsSequence.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& Goal::Fields() {
    static const FieldTable table =
        FieldTable::Of<Goal>(Field("destroyableByLiquid", &Goal::destroyableByLiquid),
                             Field("destroyableByEnemy", &Goal::destroyableByEnemy),
                             Field("deathByLiquid", &Goal::deathByLiquid),
                             Field("deathByEnemyActions", &Goal::deathByEnemyActions),
                             Field("goalReached", &Goal::goalReached));
    return table;
}

void Goal::OnCollisionEnter2D(const Collision2D& collision) {
    if (OutcomeRules::Carries<Enemy>(OutcomeRules::OtherParty(collision))) {
        TouchedByEnemy();
    }
}

void Goal::TouchedByEnemy() {
    if (destroyableByEnemy) {
        // Play runs as an argument, so the sequence is asked to start before Report is entered;
        // its result goes along with the outcome for the end of the game to wait on.
        OutcomeRules::Report(GetEngine(), false, OutcomeRules::Play(deathByEnemyActions),
                             EndReason::WalkerReachedGoal);
    }
}

void Goal::OnTriggerEnter2D(Collider2D& other) {
    if (destroyableByLiquid && OutcomeRules::Carries<Liquid>(OutcomeRules::OtherParty(other))) {
        OutcomeRules::Report(GetEngine(), false, OutcomeRules::Play(deathByLiquid),
                             EndReason::LiquidReachedGoal);
    }
}

}  // namespace tf
