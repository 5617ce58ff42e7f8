#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tf {

class FieldTable;

// Breathes its object's scale between `minScale` and `maxScale` times the authored scale, one
// way every `period` seconds of game time, for as long as it is enabled: a glow that draws the
// eye to a goal.
class Pulse final : public Behaviour {
public:
    static const FieldTable& Fields();

    float minScale = 0.9f;
    float maxScale = 1.1f;
    float period = 0.8f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    void SetFactor(float factor);

    Vec3 authored_{1.0f};
    float factor_ = 1.0f;
    bool started_ = false;
    TweenHandle tween_;
};

}  // namespace tf
