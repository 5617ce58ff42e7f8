#pragma once

#include "platform/core/Component.h"

namespace tf {

struct Collision2D;
struct Collision3D;
class Collider2D;
class Collider3D;

// A component with an enabled flag and per-frame work.
class Behaviour : public Component {
public:
    bool EnabledSelf() const override { return enabled_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Started() const { return started_; }

    // Once, before the first Update while active and enabled.
    virtual void Start() {}
    // Every physics step (0.02 s of scaled time), before the world steps.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    // After every Update of the frame (camera follow).
    virtual void LateUpdate() {}
    // Contacts, delivered after the physics step; they reach disabled behaviours too.
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision3D& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider3D& other) { (void)other; }
    // The animator's IK pass, once per frame.
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

private:
    friend class Scene;

    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace tf
