#pragma once

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/WaitInstruction.h"

namespace tf {

class Engine;

// Frame-loop waits as tasks, run by the engine's GameHelpers host. Every task completes on a
// later pass of that engine's frame loop, never inside the call that made it; with no live host
// every task comes back cancelled.
class TaskUtils {
public:
    TaskUtils() = delete;

    // Seconds of scaled game time; stops while the time scale is 0.
    static Task WaitForSeconds(Engine& engine, float seconds);
    static Task WaitForSecondsRealtime(Engine& engine, float seconds);
    static Task WaitForSeconds(Engine& engine, float seconds, bool realtime);
    // The next frame, after its Updates.
    static Task WaitForUpdate(Engine& engine);
    // After the next physics step.
    static Task WaitForFixedUpdate(Engine& engine);
    // At the end of the frame, after drawing.
    static Task WaitForEndOfFrame(Engine& engine);
    // When the frame loop has finished waiting on the instruction.
    static Task WaitForYieldInstruction(Engine& engine, WaitInstruction instruction);

private:
    static Routine WaitForYield(WaitInstruction instruction, TaskCompletionSource taskSource);
};

}  // namespace tf
