#pragma once

#include "helpers/Action.h"
#include "platform/content/ContentEvent.h"

namespace tf {

// Invokes a content-wired event: all its listeners, in content order, without arguments.
class EventAction final : public Action {
public:
    static const FieldTable& Fields();

    ContentEvent events;

    void Invoke() override;
};

}  // namespace tf
