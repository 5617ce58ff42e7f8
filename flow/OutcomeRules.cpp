/*
 * The steps between a contact and the end of the game: find the other party, play a sequence, and
 * pass its task to the gameplay manager. The functions are static and keep no state of their own.
 */
#include "flow/OutcomeRules.h"

#include "flow/GameplayManager.h"
#include "helpers/ActionsSequence.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/RigidBody2D.h"

namespace tf {

// Tries the object, then the rigid body, then the collider. The result is nullptr when all three
// are empty, so callers must accept that.
SceneObject* OutcomeRules::OtherParty(const Collision2D& collision) {
    if (SceneObject* object = collision.otherObject.Get()) {
        return object;
    }
    if (RigidBody2D* body = collision.otherRigidBody.Get()) {
        return &body->Object();
    }
    Collider2D* collider = collision.otherCollider.Get();
    return collider != nullptr ? &collider->Object() : nullptr;
}

SceneObject* OutcomeRules::OtherParty(Collider2D& other) {
    return &other.Object();
}

Task OutcomeRules::Play(const Ref<ActionsSequence>& sequence) {
    if (!sequence.Present()) {
        // The default task lets callers pass the result on without testing for a sequence.
        return {};
    }
    return sequence->Invoke();
}

void OutcomeRules::Report(Engine& engine, bool victory, Task pendingAnimations, EndReason reason) {
    GameplayManager* manager = GameplayManager::Instance(engine);
    if (manager == nullptr) {
        Log::Warning(std::string("A level outcome (") + (victory ? "win" : "loss") +
                     ") came with no gameplay manager to take it");
        return;
    }
    manager->EndGame(victory, std::move(pendingAnimations), reason);
}

}  // namespace tf
