/*
 * Turns frame-loop waits into tasks. Each named wait builds an instruction and ends up in
 * WaitForYieldInstruction, which starts a small routine on the shared host and returns the task.
 * The routine yields the instruction once and then completes the task.
 */
#include "helpers/TaskUtils.h"

#include "helpers/SingletonHelper.h"
#include "platform/async/RoutineScheduler.h"

namespace tf {

Task TaskUtils::WaitForSeconds(float seconds) {
    return WaitForYieldInstruction(WaitInstruction::Seconds(seconds));
}

Task TaskUtils::WaitForSecondsRealtime(float seconds) {
    return WaitForYieldInstruction(WaitInstruction::RealSeconds(seconds));
}

Task TaskUtils::WaitForSeconds(float seconds, bool realtime) {
    return realtime ? WaitForSecondsRealtime(seconds) : WaitForSeconds(seconds);
}

Task TaskUtils::WaitForUpdate() {
    return WaitForYieldInstruction(WaitInstruction::NextFrame());
}

Task TaskUtils::WaitForFixedUpdate() {
    return WaitForYieldInstruction(WaitInstruction::PhysicsStep());
}

Task TaskUtils::WaitForEndOfFrame() {
    return WaitForYieldInstruction(WaitInstruction::EndOfFrame());
}

Task TaskUtils::WaitForYieldInstruction(WaitInstruction instruction) {
    TaskCompletionSource source;
    Task task = source.GetTask();
    // This local reference is the one both tested and used to start the routine.
    Ref<SingletonHelper> host = SingletonHelper::Host();
    // An inactive host could never resume the routine: treat it as no host.
    if (!host.Present() || !StartRoutine(*host, WaitForYield(std::move(instruction), source))) {
        source.TrySetCancelled();
    }
    return task;
}

// Both parameters are taken by value, so the suspended routine keeps its own after the caller's
// locals are gone.
Routine TaskUtils::WaitForYield(WaitInstruction instruction, TaskCompletionSource taskSource) {
    co_yield std::move(instruction);
    taskSource.TrySetResult();
}

}  // namespace tf
