#pragma once

#include <memory>
#include <vector>

#include "helpers/Action.h"
#include "helpers/AnimationAction.h"
#include "helpers/EventAction.h"
#include "helpers/MaterialsChangeAction.h"
#include "helpers/StateAction.h"
#include "platform/async/Task.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class Time;

// Plays a small authored script of timed actions, e.g. the end animation of an outcome.
// Invoke() starts one invocation and returns its task (the pending-animation task).
//
// An invocation takes a snapshot of the action objects when it starts (shared, not copied):
// the arrays must not be replaced or resized while an invocation of the sequence runs.
class ActionsSequence final : public Behaviour {
public:
    static const FieldTable& Fields();

    std::vector<StateAction> stateActions;
    std::vector<MaterialsChangeAction> materialChanges;
    std::vector<AnimationAction> animations;
    std::vector<EventAction> events;
    // Actions of any registered kind ({"type": ...} in content), and those added by AddAction.
    std::vector<std::unique_ptr<Action>> customActions;

    // Appends an action; it takes part from the next Invoke on. Null is ignored.
    void AddAction(std::unique_ptr<Action> action);

    // Starts one invocation. Every action with a delay <= 0 runs before this returns; later ones
    // run on the first frame at or after start + delay (scaled time). The task completes after
    // the last action, or early when this component is destroyed during a wait; it fails with
    // the error of a failing action, and the remaining actions do not run.
    Task Invoke();

private:
    std::vector<Action*> Snapshot();
    static Task Play(Ref<ActionsSequence> self, std::vector<Action*> actions, const Time& time,
                     double startTime);
};

}  // namespace tf
