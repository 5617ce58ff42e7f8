#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/RigidBody2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace tf {

class FieldTable;

// A liquid droplet: its size pulses for good between two bounds, with a random period and phase
// per droplet. Its scale (x and y), its body's mass (the cube of the size) and its trails' widths
// follow the pulse. A droplet carries a 2D rigid body on its own object.
class Liquid final : public Behaviour {
public:
    static const FieldTable& Fields();

    // Bounds of the size factor; 1 is the droplet as authored.
    float minSize = 0.5f;
    float maxSize = 1.0f;
    // Bounds of the duration of one leg of the pulse, seconds.
    float minPeriod = 1.0f;
    float maxPeriod = 5.0f;

    // The size factor in force; 0 before the first frame.
    float CurrentSize() const { return currentSize_; }
    // The pulse; inactive before the first frame and once the droplet is gone.
    const TweenHandle& Pulse() const { return pulse_; }

    void Start() override;
    // The pulse ends with the component too, not only with its object.
    void OnDestroy() override;

private:
    void RecordAuthoredState();
    bool SettingsValid() const;
    void StartPulse();
    std::string Where() const;
    float GetCurrentSize() const { return currentSize_; }
    void SetCurrentSize(float size);

    Ref<RigidBody2D> rb_;
    std::vector<Ref<TrailRenderer>> trails_;
    Vec3 initialScale_{1.0f};
    float initialMass_ = 0.0f;
    std::vector<float> initialTrailsWidths_;
    float currentSize_ = 0.0f;
    TweenHandle pulse_;
};

}  // namespace tf
