#include "helpers/ActionsSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "helpers/TaskUtils.h"
#include "platform/content/FieldTable.h"
#include "platform/core/Engine.h"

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

void ActionsSequence::AddAction(std::unique_ptr<Action> action) {
    if (action != nullptr) {
        customActions.push_back(std::move(action));
    }
}

Task ActionsSequence::Invoke() {
    const Time& time = GetEngine().GetTime();
    return Play(Ref<ActionsSequence>(this), Snapshot(), time, time.ScaledTime());
}

// Not-a-number sorts first: it runs at once, as a delay of 0 does.
static double SortKey(const Action* action) {
    return std::isnan(action->delay) ? -std::numeric_limits<double>::infinity() : action->delay;
}

std::vector<Action*> ActionsSequence::Snapshot() {
    std::vector<Action*> actions;
    actions.reserve(stateActions.size() + materialChanges.size() + animations.size() +
                    events.size() + customActions.size());
    auto append = [&actions](auto& list) {
        for (auto& action : list) {
            actions.push_back(&action);
        }
    };
    append(stateActions);
    append(materialChanges);
    append(animations);
    append(events);
    // Content may leave a custom slot null.
    for (const auto& action : customActions) {
        if (action != nullptr) {
            actions.push_back(action.get());
        }
    }
    std::sort(actions.begin(), actions.end(),
              [](const Action* a, const Action* b) { return SortKey(a) < SortKey(b); });
    return actions;
}

// Each due time counts from the start, not from the previous action. The sequence is checked
// only after a real wait: until then it cannot have been freed.
Task ActionsSequence::Play(Ref<ActionsSequence> self, std::vector<Action*> actions,
                           const Time& time, double startTime) {
    for (Action* action : actions) {
        const double remaining = startTime + action->delay - time.ScaledTime();
        if (remaining > 0.0) {
            co_await TaskUtils::WaitForSeconds(static_cast<float>(remaining));
            if (!self.Present()) {
                co_return;
            }
        }
        action->Invoke();
    }
}

}  // namespace tf
