#pragma once

namespace tf {

// An engine service with work in the frame loop's slots (physics world, routines, tweens,
// animation, drawing). Systems of the same slot run in ascending Order().
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual int Order() const { return 0; }
    // Inside the physics loop, after every FixedUpdate: step the world, deliver contacts.
    virtual void PhysicsStep(float step) { (void)step; }
    // Still inside the physics loop, after PhysicsStep (routines waiting for the physics step).
    virtual void AfterPhysicsStep() {}
    // Queued pointer events through the UI.
    virtual void Input() {}
    // After every Update (routines waiting for frames or seconds, then tweens).
    virtual void AfterUpdate() {}
    // The animation slot (IK passes).
    virtual void Animation() {}
    virtual void Draw() {}
    // After drawing, before destruction (routines waiting for the end of the frame).
    virtual void EndOfFrame() {}
};

}  // namespace tf
