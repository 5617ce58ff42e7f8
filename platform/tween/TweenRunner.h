#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/LoopClock.h"
#include "platform/tween/TweenSettings.h"

namespace tf {

// A tween or sequence being played: moves what it animates to where it stands at a given time.
// Owned by the tween system, or by the sequence that holds it as a step.
class TweenRunner {
public:
    TweenRunner(const TweenSettings& settings, double period);
    virtual ~TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Brings what it animates to where it stands `time` seconds after it was played (start
    // delay included); the on-complete runs when the time first reaches the end.
    void Goto(double time);
    // Jumps to the end (of the current leg, when endless) and runs the on-complete.
    void Finish();

    const LoopClock& Clock() const { return clock_; }
    double Time() const { return time_; }
    bool Finished() const { return finished_; }
    // A call into game code (getter, setter) threw; the tween should be killed.
    bool Failed() const { return failed_; }
    // False once the linked object or an object it moves has been destroyed.
    virtual bool TargetsPresent() const;

protected:
    virtual void Seek(const LoopPosition& position) = 0;
    void MarkFailed() { failed_ = true; }

private:
    void Reached(const LoopPosition& position);

    LoopClock clock_;
    Ref<SceneObject> link_;
    bool linked_;
    std::function<void()> onComplete_;
    double time_ = 0.0;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace tf
