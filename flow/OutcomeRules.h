#pragma once

#include "flow/EndReason.h"
#include "platform/async/Task.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tf {

class ActionsSequence;
class Collider2D;
class Engine;
struct Collision2D;

// What the level's outcome actors share: who the other party of a contact is, what it carries,
// how a sequence is played and how an outcome is reported.
class OutcomeRules {
public:
    OutcomeRules() = delete;

    // The other rigid body's object when it has one, else the other collider's object.
    static SceneObject* OtherParty(const Collision2D& collision);
    static SceneObject* OtherParty(Collider2D& other);

    // The party or one of its ancestors carries a T (enabled or not).
    template <class T>
    static bool Carries(const SceneObject* party) {
        return party != nullptr && party->FindComponentInAncestors<T>(true) != nullptr;
    }

    // Invokes the sequence when it is present; no task otherwise.
    static Task Play(const Ref<ActionsSequence>& sequence);
    // Hands the outcome and its reason to `engine`'s gameplay manager; with none registered the
    // outcome is logged and dropped.
    static void Report(Engine& engine, bool victory, Task pendingAnimations, EndReason reason);
};

}  // namespace tf
