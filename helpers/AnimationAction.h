#pragma once

#include <string>

#include "helpers/Action.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"

namespace tf {

// Sets a trigger parameter of an animator.
class AnimationAction final : public Action {
public:
    static const FieldTable& Fields();

    Ref<Animator> animator;
    // The trigger parameter's name; blank sets nothing.
    std::string trigger;

    void Invoke() override;
};

}  // namespace tf
