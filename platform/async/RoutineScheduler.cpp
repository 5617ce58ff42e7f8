/*
 * Keeps the started routines in a list and resumes each in the frame-loop slot that its last
 * yielded instruction belongs to. After a step, Advance either marks the entry finished or lets
 * Schedule stamp it with the pass, frame and resume time that Due tests later. RunSlot raises the
 * shared pass counter, advances the due entries and then sweeps out the finished ones. Stopping a
 * routine only sets a flag; DropFinished is the one place where entries leave the list.
 */
#include "platform/async/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"

namespace tf {

// Held through unique_ptr, so a reference to an entry stays valid when a running routine starts
// another and the list reallocates.
struct RoutineScheduler::Entry {
    Ref<Behaviour> host;
    Routine routine;
    long pass = 0;
    long frame = 0;
    double resumeAt = 0.0;
    bool finished = false;
};

namespace {

using Kind = WaitInstruction::Kind;

// Frame deltas summed in floating point land a hair short of round numbers: 0.1 s is six
// frames of 1/60 s, not seven.
constexpr double TimeSlack = 1e-9;

bool HostRunning(const Ref<Behaviour>& host) {
    return host.Present() && host->Object().ActiveInHierarchy();
}

// The slot in which a routine waiting for `kind` is resumed.
Kind SlotOf(Kind kind) {
    switch (kind) {
        case Kind::PhysicsStep:
            return Kind::PhysicsStep;
        case Kind::EndOfFrame:
            return Kind::EndOfFrame;
        // Timed waits and conditions have no slot of their own; they are polled in the NextFrame
        // slot.
        default:
            return Kind::NextFrame;
    }
}

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() = default;

// Returns true even when the routine ends in its first step; that entry is marked finished and
// stays listed until the next sweep.
bool RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!host.IsAlive() || !host.Object().ActiveInHierarchy() || !routine.Valid()) {
        return false;
    }
    auto entry = std::make_unique<Entry>();
    entry->host = Ref<Behaviour>(host);
    entry->routine = std::move(routine);
    // Taken before the push, which leaves the local pointer null.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Advance(started);
    return true;
}

// Only marks, because a routine may call this from inside its own step, when its frame must not be
// destroyed. Nothing clears the mark, so a later yield does not revive it.
void RoutineScheduler::StopAll(const Behaviour& host) {
    for (auto& entry : entries_) {
        if (entry->host.Raw() == &host) {
            entry->finished = true;
        }
    }
}

// Leaves out entries that are stopped or whose host is inactive but that no sweep has removed yet.
int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->finished && HostRunning(e->host);
    }));
}

void RoutineScheduler::Advance(Entry& entry) {
    const bool ok = Guarded(entry.host.Get(), "routine", [&] { entry.routine.Resume(); });
    if (!ok || entry.routine.Done()) {
        entry.finished = true;
        return;
    }
    Schedule(entry);
}

void RoutineScheduler::Schedule(Entry& entry) {
    const Time& time = engine_.GetTime();
    const WaitInstruction& instruction = entry.routine.Instruction();
    // A step taken during pass 8 is stamped 8 and cannot come due again until pass 9, so a routine
    // that yields PhysicsStep runs once per slot, not repeatedly.
    entry.pass = pass_;
    entry.frame = time.FrameCount();
    if (instruction.kind == Kind::ScaledSeconds) {
        entry.resumeAt = time.ScaledTime() + instruction.seconds;
    } else if (instruction.kind == Kind::RealSeconds) {
        entry.resumeAt = time.UnscaledTime() + instruction.seconds;
    }
}

bool RoutineScheduler::Due(const Entry& entry, Kind slot) const {
    const WaitInstruction& instruction = entry.routine.Instruction();
    if (SlotOf(instruction.kind) != slot || entry.pass >= pass_) {
        return false;
    }
    const Time& time = engine_.GetTime();
    const bool laterFrame = time.FrameCount() > entry.frame;
    switch (instruction.kind) {
        case Kind::NextFrame:
            return laterFrame;
        case Kind::ScaledSeconds:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            return laterFrame && time.ScaledTime() + TimeSlack >= entry.resumeAt;
        case Kind::RealSeconds:
            return laterFrame && time.UnscaledTime() + TimeSlack >= entry.resumeAt;
        case Kind::Until:
            // A missing condition counts as met, so such a wait ends in the next frame's slot.
            return laterFrame && (!instruction.condition || instruction.condition());
        case Kind::PhysicsStep:
        case Kind::EndOfFrame:
            return true;
    }
    return false;
}

void RoutineScheduler::RunSlot(Kind slot) {
    ++pass_;
    // Entries started while the slot runs wait for a later pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished) {
            continue;
        }
        // Checked in every slot, whatever the routine waits for. The mark is final: a host
        // reactivated later does not get the routine back.
        if (!HostRunning(entry.host)) {
            entry.finished = true;
            continue;
        }
        bool due = false;
        // The condition of an Until wait runs in here; if it fails, due stays false and the
        // routine is not advanced in this pass.
        Guarded(entry.host.Get(), "routine wait", [&] { due = Due(entry, slot); });
        if (due) {
            Advance(entry);
        }
    }
    DropFinished();
}

void RoutineScheduler::DropFinished() {
    // Destroying a routine can release tasks and the routines awaiting them, which may start new
    // routines: take the finished ones out before they are destroyed.
    std::vector<std::unique_ptr<Entry>> finished;
    for (auto& entry : entries_) {
        if (entry->finished || !HostRunning(entry->host)) {
            finished.push_back(std::move(entry));
        }
    }
    // Moved-from pointers are null; erasing just those keeps the rest in starting order.
    std::erase(entries_, nullptr);
    finished.clear();
}

void RoutineScheduler::AfterPhysicsStep() {
    RunSlot(Kind::PhysicsStep);
}
void RoutineScheduler::AfterUpdate() {
    RunSlot(Kind::NextFrame);
}
void RoutineScheduler::EndOfFrame() {
    RunSlot(Kind::EndOfFrame);
}

bool StartRoutine(Behaviour& host, Routine routine) {
    return host.GetEngine().System<RoutineScheduler>().Start(host, std::move(routine));
}

}  // namespace tf
