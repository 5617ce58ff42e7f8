#pragma once

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/WaitInstruction.h"

namespace tf {

// Frame-loop waits as tasks. Every task completes on a later pass of the frame loop, never
// inside the call that made it; with no live host every task comes back cancelled.
class TaskUtils {
public:
    TaskUtils() = delete;

    // Seconds of scaled game time; stops while the time scale is 0.
    static Task WaitForSeconds(float seconds);
    static Task WaitForSecondsRealtime(float seconds);
    static Task WaitForSeconds(float seconds, bool realtime);
    // The next frame, after its Updates.
    static Task WaitForUpdate();
    // After the next physics step.
    static Task WaitForFixedUpdate();
    // At the end of the frame, after drawing.
    static Task WaitForEndOfFrame();
    // When the frame loop has finished waiting on the instruction.
    static Task WaitForYieldInstruction(WaitInstruction instruction);

private:
    static Routine WaitForYield(WaitInstruction instruction, TaskCompletionSource taskSource);
};

}  // namespace tf
