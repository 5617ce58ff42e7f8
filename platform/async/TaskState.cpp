#include "platform/async/TaskState.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace tf {

TaskState::~TaskState() {
    // Only reachable with continuations left when the last awaiting frame held the last
    // reference; those frames are being destroyed by their owners already.
    continuations_.clear();
}

bool TaskState::Settle(TaskStatus status, std::exception_ptr error) {
    if (status_ != TaskStatus::Pending) {
        return false;
    }
    status_ = status;
    error_ = std::move(error);
    return true;
}

template <class Each>
void TaskState::TakeEach(Each each) {
    // What a continuation does may drop the last reference to this task or wait on it again.
    const auto keepAlive = shared_from_this();
    std::vector<Continuation> waiting;
    waiting.swap(continuations_);
    for (Continuation& continuation : waiting) {
        each(continuation);
    }
}

void TaskState::RunContinuations() {
    TakeEach([](Continuation& continuation) {
        if (continuation.frame) {
            continuation.frame.resume();
        } else if (continuation.callback) {
            try {
                continuation.callback();
            } catch (const std::exception& error) {
                Log::Error(std::string("unhandled error in a task continuation: ") + error.what());
            } catch (...) {
                Log::Error("unhandled error in a task continuation");
            }
        }
    });
}

bool TaskState::Finish(TaskStatus status, std::exception_ptr error) {
    if (!Settle(status, std::move(error))) {
        return false;
    }
    RunContinuations();
    return true;
}

void TaskState::AwaitFrom(std::coroutine_handle<> awaiting) {
    continuations_.push_back(Continuation{awaiting, {}});
}

void TaskState::OnFinished(std::function<void()> callback) {
    if (status_ != TaskStatus::Pending) {
        callback();
        return;
    }
    continuations_.push_back(Continuation{{}, std::move(callback)});
}

void TaskState::ReleaseSource() {
    if (--sources_ == 0 && status_ == TaskStatus::Pending) {
        Abandon();
    }
}

void TaskState::Abandon() {
    TakeEach([](Continuation& continuation) {
        if (continuation.frame) {
            continuation.frame.destroy();
        }
    });
}

}  // namespace tf
