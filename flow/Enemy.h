#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace tf {

class ActionsSequence;
class Animator;
class FieldTable;
class RigidBody2D;
class Transform;

// A walking enemy: patrols left and right on its own 2D rigid body, reverses whenever it stops
// advancing, turns its model to face the way it walks and dies in liquid.
class Enemy final : public Behaviour {
public:
    static const FieldTable& Fields();

    // The model, turned about its vertical axis.
    Ref<Transform> avatar;
    Ref<Animator> animator;
    // Float parameter set to the body's speed; blank sets none.
    std::string animationSpeedParameter = "Speed";
    // World units per second squared.
    float acceleration = 20.0f;
    // World units per second, both ways.
    float maxSpeed = 5.0f;
    // Degrees per second.
    float rotationSpeed = 180.0f;
    // True walks towards negative x.
    bool moveLeft = false;
    bool destroyableByLiquid = true;
    Ref<ActionsSequence> deathByLiquid;

    // The body's x at the previous physics step; 0 before the first.
    float LastPosX() const { return lastPosX_; }
    Ref<RigidBody2D> Body() const { return rb_; }

    // Steps `current` towards `target` by at most `maxDelta` degrees along the shorter arc.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    // Returns the speed written.
    float Walk(float dt);
    void Turn(float dt);
    void ShowSpeed(float speed);

    Ref<RigidBody2D> rb_;
    float lastPosX_ = 0.0f;
};

}  // namespace tf
