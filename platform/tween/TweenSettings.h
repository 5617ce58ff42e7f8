#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tf {

// What a loop does after its first leg: start over, or play every other leg backwards.
enum class LoopType { Restart, Yoyo };

// Timing and lifetime options shared by tweens and sequences.
struct TweenSettings {
    static constexpr int Endless = -1;

    // Legs to play: 1 plays once, Endless never stops.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Seconds before the first leg; not repeated by the loops.
    float startDelay = 0.0f;
    // When set, the tween is killed as soon as this object is destroyed.
    Ref<SceneObject> link;
    // Called once the last leg has played out, or on Complete. Guarded.
    std::function<void()> onComplete;
    // Real time instead of scaled game time.
    bool unscaledTime = false;
};

}  // namespace tf
