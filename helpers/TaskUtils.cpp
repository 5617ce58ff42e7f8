/*
 * Turns frame-loop waits into tasks. The public waits differ only in the instruction they build;
 * WaitForYieldInstruction pairs it with a completion source, and a routine on the engine's host
 * completes that source once the wait is over.
 */
#include "helpers/TaskUtils.h"

#include "helpers/SingletonHelper.h"
#include "platform/async/RoutineScheduler.h"

namespace tf {

Task TaskUtils::WaitForSeconds(Engine& engine, float seconds) {
    return WaitForYieldInstruction(engine, WaitInstruction::Seconds(seconds));
}

Task TaskUtils::WaitForSecondsRealtime(Engine& engine, float seconds) {
    return WaitForYieldInstruction(engine, WaitInstruction::RealSeconds(seconds));
}

Task TaskUtils::WaitForSeconds(Engine& engine, float seconds, bool realtime) {
    return realtime ? WaitForSecondsRealtime(engine, seconds) : WaitForSeconds(engine, seconds);
}

Task TaskUtils::WaitForUpdate(Engine& engine) {
    return WaitForYieldInstruction(engine, WaitInstruction::NextFrame());
}

Task TaskUtils::WaitForFixedUpdate(Engine& engine) {
    return WaitForYieldInstruction(engine, WaitInstruction::PhysicsStep());
}

Task TaskUtils::WaitForEndOfFrame(Engine& engine) {
    return WaitForYieldInstruction(engine, WaitInstruction::EndOfFrame());
}

Task TaskUtils::WaitForYieldInstruction(Engine& engine, WaitInstruction instruction) {
    TaskCompletionSource source;
    Task task = source.GetTask();
    SingletonHelper* host = SingletonHelper::Instance(engine);
    // An inactive host could never resume the routine: treat it as no host.
    if (host == nullptr || !StartRoutine(*host, WaitForYield(std::move(instruction), source))) {
        // Settled before the return, so a caller without a running host gets a finished task
        // instead of waiting forever.
        source.TrySetCancelled();
    }
    return task;
}

// Both parameters are taken by value because the coroutine frame must own them: the function that
// started the routine has returned by the time it resumes.
Routine TaskUtils::WaitForYield(WaitInstruction instruction, TaskCompletionSource taskSource) {
    co_yield std::move(instruction);
    taskSource.TrySetResult();
}

}  // namespace tf
