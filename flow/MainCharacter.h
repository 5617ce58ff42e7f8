#pragma once

#include "flow/EndReason.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class ActionsSequence;
class FieldTable;
class Goal;

// The player character: loses to an enemy body or a liquid droplet, wins on touching a goal.
// After a win it disables itself; its death sequences still play on later contacts.
class MainCharacter final : public Behaviour {
public:
    static const FieldTable& Fields();

    Ref<ActionsSequence> deathByLiquid;
    Ref<ActionsSequence> deathByEnemyActions;
    Ref<ActionsSequence> goalReached;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    // A killer of kind Killer ends the game with `death` played; a goal wins it.
    template <class Killer>
    void Meet(SceneObject* party, const Ref<ActionsSequence>& death, EndReason reason);
    void Win(Goal& goal);
};

}  // namespace tf
