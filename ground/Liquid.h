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
//
// Content gives the bounds through validating setters: sizes in 0..MaxSizeFactor, periods 0 or
// more, all finite; anything else is a content error naming the field. Bounds set directly by
// code are checked the same way on the first frame, where a bad one stops the pulse.
class Liquid final : public Behaviour {
public:
    static const FieldTable& Fields();

    // The largest size factor content may give: a thousand times the droplet as authored.
    static constexpr float MaxSizeFactor = 1000.0f;
    // Below this size factor the droplet's scale and mass stop shrinking, so a pulse down to 0
    // never hands the physics world a circle without radius or a body without mass.
    static constexpr float MinPhysicalSize = 0.01f;

    // Bounds of the size factor; 1 is the droplet as authored.
    float minSize = 0.5f;
    float maxSize = 1.0f;
    // Bounds of the duration of one leg of the pulse, seconds.
    float minPeriod = 1.0f;
    float maxPeriod = 5.0f;

    float MinSize() const { return minSize; }
    void SetMinSize(float size);
    float MaxSize() const { return maxSize; }
    void SetMaxSize(float size);
    float MinPeriod() const { return minPeriod; }
    void SetMinPeriod(float seconds);
    float MaxPeriod() const { return maxPeriod; }
    void SetMaxPeriod(float seconds);

    // The size factor in force; 0 before the first frame.
    float CurrentSize() const { return currentSize_; }
    // The pulse; inactive before the first frame and once the droplet is gone.
    const TweenHandle& Pulse() const { return pulse_; }

    void Start() override;
    // The pulse ends with the component too, not only with its object.
    void OnDestroy() override;

private:
    void RecordAuthoredState();
    [[noreturn]] void Refuse(const char* field, float value, const char* problem) const;
    // Sets the member, or refuses the value when its check found a problem.
    void Store(float& member, const char* field, float value, const char* problem);
    bool SettingsValid() const;
    void StartPulse();
    float GetCurrentSize() const { return currentSize_; }
    void SetCurrentSize(float size);
    // The scale and mass of a size factor, clamped to what the physics world takes.
    Vec3 PhysicalScale(float size);
    float PhysicalMass(float size);
    void WarnClamped(float size);

    Ref<RigidBody2D> rb_;
    std::vector<Ref<TrailRenderer>> trails_;
    Vec3 initialScale_{1.0f};
    float initialMass_ = 0.0f;
    std::vector<float> initialTrailsWidths_;
    float currentSize_ = 0.0f;
    TweenHandle pulse_;
    bool clampWarned_ = false;
};

}  // namespace tf
