#include "helpers/ActionsSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "helpers/TaskUtils.h"
#include "platform/core/Engine.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& ActionsSequence::Fields() {
    static const FieldTable table =
        FieldTable::Of<ActionsSequence>(Field("stateActions", &ActionsSequence::stateActions),
                                        Field("materialChanges", &ActionsSequence::materialChanges),
                                        Field("animations", &ActionsSequence::animations),
                                        Field("events", &ActionsSequence::events),
                                        Field("customActions", &ActionsSequence::customActions));
    return table;
}

void ActionsSequence::AddAction(std::shared_ptr<Action> action) {
    if (action != nullptr) {
        customActions.push_back(std::move(action));
    }
}

Task ActionsSequence::Invoke() {
    Engine& engine = GetEngine();
    return Play(Ref<ActionsSequence>(this), TakeSnapshot(), engine, engine.GetTime().ScaledTime());
}

// Not-a-number sorts first: it runs at once, as a delay of 0 does.
static double SortKey(const Action& action) {
    return std::isnan(action.delay) ? -std::numeric_limits<double>::infinity() : action.delay;
}

ActionsSequence::Snapshot ActionsSequence::TakeSnapshot() const {
    Snapshot actions;
    actions.reserve(stateActions.size() + materialChanges.size() + animations.size() +
                    events.size() + customActions.size());
    // Code or content may leave a slot null.
    auto append = [&actions](const auto& list) {
        for (const auto& action : list) {
            if (action != nullptr) {
                actions.push_back(action);
            }
        }
    };
    append(stateActions);
    append(materialChanges);
    append(animations);
    append(events);
    append(customActions);
    std::sort(actions.begin(), actions.end(),
              [](const auto& a, const auto& b) { return SortKey(*a) < SortKey(*b); });
    return actions;
}

// Each due time counts from the start, not from the previous action. The sequence is checked
// only after a real wait: until then it cannot have been freed.
Task ActionsSequence::Play(Ref<ActionsSequence> self, Snapshot actions, Engine& engine,
                           double startTime) {
    const Time& time = engine.GetTime();
    for (const std::shared_ptr<Action>& action : actions) {
        const double remaining = startTime + action->delay - time.ScaledTime();
        if (remaining > 0.0) {
            co_await TaskUtils::WaitForSeconds(engine, static_cast<float>(remaining));
            if (!self.Present()) {
                co_return;
            }
        }
        action->Invoke();
    }
}

}  // namespace tf
