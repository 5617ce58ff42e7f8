#pragma once

#include <exception>
#include <memory>

#include "platform/async/Task.h"

namespace tf {

// Completes a task from outside. Copies share the task; when the last copy goes while the task
// is still pending, the task is abandoned: it never completes, and routines awaiting it are
// released without resuming.
class TaskCompletionSource {
public:
    TaskCompletionSource();
    TaskCompletionSource(const TaskCompletionSource& other);
    TaskCompletionSource& operator=(const TaskCompletionSource& other);
    TaskCompletionSource(TaskCompletionSource&& other) noexcept;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept;
    ~TaskCompletionSource();

    Task GetTask() const { return Task(state_); }

    // Each returns false when the task had finished already. Those waiting resume inside the call.
    bool TrySetResult();
    bool TrySetException(std::exception_ptr error);
    bool TrySetCancelled();
    // As the Try forms, but finishing a finished task is an error.
    void SetResult();
    void SetException(std::exception_ptr error);
    void SetCancelled();

private:
    void Release();

    std::shared_ptr<TaskState> state_;
};

}  // namespace tf
