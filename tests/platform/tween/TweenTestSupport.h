#pragma once

#include "platform/tween/TweenSystem.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {

// A scene with the tween system and one float that tweens read and write.
class TweenFixture : public SceneTest {
protected:
    TweenSystem& tweens = engine.System<TweenSystem>();
    float value = 0.0f;
    int writes = 0;
    int completions = 0;

    // value -> end over the duration, counting writes and completions; out-quadratic easing.
    Tween ValueTo(float end, float duration) {
        return Tween::Float([this] { return value; },
                            [this](float v) {
                                value = v;
                                ++writes;
                            },
                            end, duration)
            .SetOnComplete([this] { ++completions; });
    }
};

}  // namespace tf::testing
