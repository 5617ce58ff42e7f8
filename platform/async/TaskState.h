#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/async/Coroutine.h"

namespace tf {

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

// Raised in a routine that awaits a cancelled task.
class TaskCancelledError : public std::runtime_error {
public:
    TaskCancelledError() : std::runtime_error("the task was cancelled") {}
};

// The shared heart of a task: its status, its error and who waits for it.
// A task whose every completion source is gone while it is still pending can never complete;
// the routines suspended on it are then released without being resumed.
class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    ~TaskState();

    TaskStatus Status() const { return status_; }
    const std::exception_ptr& Error() const { return error_; }

    // Sets the outcome without resuming anyone; false when it was already set.
    bool Settle(TaskStatus status, std::exception_ptr error = nullptr);
    // Resumes everyone waiting, in the order they started waiting.
    void RunContinuations();
    bool Finish(TaskStatus status, std::exception_ptr error = nullptr);

    // A coroutine of ours suspended on this task; it is destroyed if the task is abandoned.
    void AwaitFrom(std::coroutine_handle<> awaiting);
    void OnFinished(std::function<void()> callback);

    void AddSource() { ++sources_; }
    void ReleaseSource();

private:
    struct Continuation {
        std::coroutine_handle<> frame;
        std::function<void()> callback;
    };

    void Abandon();
    // Empties the waiting list, then hands each continuation it held to `each`.
    template <class Each>
    void TakeEach(Each each);

    TaskStatus status_ = TaskStatus::Pending;
    std::exception_ptr error_;
    std::vector<Continuation> continuations_;
    int sources_ = 0;
};

}  // namespace tf
