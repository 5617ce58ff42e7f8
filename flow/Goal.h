#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class ActionsSequence;
class FieldTable;

// A goal of the level. The character detects it; the goal itself can be lost to liquid or to
// an enemy.
class Goal final : public Behaviour {
public:
    static const FieldTable& Fields();

    bool destroyableByLiquid = true;
    bool destroyableByEnemy = true;
    Ref<ActionsSequence> deathByLiquid;
    Ref<ActionsSequence> deathByEnemyActions;
    // Played when the character reaches this goal.
    Ref<ActionsSequence> goalReached;

    // An enemy ran into the goal's solid shape: lost, if an enemy can destroy it.
    void TouchedByEnemy();

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace tf
