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

class Engine;

// Plays a small authored script of timed actions, e.g. the end animation of an outcome.
// Invoke() starts one invocation and returns its task (the pending-animation task).
//
// An invocation takes its own list of the action objects when it starts. The objects are shared,
// not copied: replacing or resizing the arrays later leaves a running invocation as it was.
class ActionsSequence final : public Behaviour {
public:
    static const FieldTable& Fields();

    std::vector<std::shared_ptr<StateAction>> stateActions;
    std::vector<std::shared_ptr<MaterialsChangeAction>> materialChanges;
    std::vector<std::shared_ptr<AnimationAction>> animations;
    std::vector<std::shared_ptr<EventAction>> events;
    // Actions of any registered kind ({"type": ...} in content), and those added by AddAction.
    std::vector<std::shared_ptr<Action>> customActions;

    // Appends an action; it takes part from the next Invoke on. Null is ignored.
    void AddAction(std::shared_ptr<Action> action);

    // Starts one invocation. Every action with a delay <= 0 runs before this returns; later ones
    // run on the first frame at or after start + delay (scaled time). The task completes after
    // the last action, or early when this component is destroyed during a wait; it fails with
    // the error of a failing action, and the remaining actions do not run.
    Task Invoke();

private:
    using Snapshot = std::vector<std::shared_ptr<Action>>;

    Snapshot TakeSnapshot() const;
    static Task Play(Ref<ActionsSequence> self, Snapshot actions, Engine& engine, double startTime);
};

}  // namespace tf
