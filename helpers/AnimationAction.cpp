#include "helpers/AnimationAction.h"

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& AnimationAction::Fields() {
    static const FieldTable table = FieldTable::Extend<AnimationAction, Action>(
        Field("animator", &AnimationAction::animator), Field("trigger", &AnimationAction::trigger));
    return table;
}

void AnimationAction::Invoke() {
    // A blank name is an unset field in content, not a parameter.
    Animator* target = animator.Get();
    if (target != nullptr && !trigger.empty()) {
        target->SetTrigger(trigger);
    }
}

}  // namespace tf
