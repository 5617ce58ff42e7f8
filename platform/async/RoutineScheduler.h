#pragma once

#include <memory>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace tf {

class Behaviour;
class Engine;

// Runs frame-loop routines on behaviours. A routine's first step runs inside Start; later steps
// run in the frame-loop slot of the instruction it yielded. A routine stops, without running on,
// when its host's object is destroyed or deactivated.
class RoutineScheduler final : public EngineSystem {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;

    // Routines run before the tweens of the same slot.
    int Order() const override { return -100; }

    // Starts the routine on the host and runs its first step. False, with nothing run, when the
    // host is absent or its object inactive.
    bool Start(Behaviour& host, Routine routine);
    // Stops every routine of the host.
    void StopAll(const Behaviour& host);
    int RunningCount() const;

    void AfterPhysicsStep() override;
    void AfterUpdate() override;
    void EndOfFrame() override;

private:
    struct Entry;

    void Advance(Entry& entry);
    void Schedule(Entry& entry);
    bool Due(const Entry& entry, WaitInstruction::Kind slot) const;
    void RunSlot(WaitInstruction::Kind slot);
    void DropFinished();

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    long pass_ = 0;
};

// Shorthand for the engine's scheduler.
bool StartRoutine(Behaviour& host, Routine routine);

}  // namespace tf
