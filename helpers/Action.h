#pragma once

#include "platform/fields/FieldTable.h"

namespace tf {

// One timed step of an action sequence: a plain record embedded in the sequence's content.
class Action {
public:
    static const FieldTable& Fields();

    virtual ~Action() = default;

    // Seconds of scaled game time after the start of an invocation at which the action runs.
    float delay = 0.0f;

    // Runs the action at once; the sequence calls it at its due time.
    virtual void Invoke() = 0;

protected:
    Action() = default;
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;
};

}  // namespace tf
