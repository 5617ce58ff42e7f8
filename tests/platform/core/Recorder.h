/*
 * Provides the probes with which the lifecycle tests observe call order: a behaviour that notes
 * its hooks and an engine system that notes its slots. Given the same journal, their entries
 * interleave in the order the engine made the calls, so a test can compare one flat list.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"

namespace tf::testing {

// Writes every notification it gets as "<object>.<hook>" into a shared journal.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    // The object's name is read at the time of the call, so tests tell recorders apart by giving
    // their objects different names.
    void Note(const char* hook) { journal_.push_back(Object().Name() + "." + hook); }

private:
    // Held by reference: the journal belongs to the test and must outlive the recorder's last
    // notification.
    std::vector<std::string>& journal_;
};

// Marks the engine slots in the same journal.
class SlotRecorder final : public EngineSystem {
public:
    explicit SlotRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    void PhysicsStep(float) override { journal_.push_back("physics"); }
    void Input() override { journal_.push_back("input"); }
    void AfterUpdate() override { journal_.push_back("after-update"); }
    void Animation() override { journal_.push_back("animation"); }
    void Draw() override { journal_.push_back("draw"); }
    void EndOfFrame() override { journal_.push_back("end-of-frame"); }

private:
    std::vector<std::string>& journal_;
};

}  // namespace tf::testing
