#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "platform/async/Coroutine.h"
#include "platform/async/TaskState.h"

namespace tf {

// An awaitable with no result: pending, then completed, faulted or cancelled. A coroutine
// returning Task starts at once and runs until its first await; whoever awaits it resumes on the
// main thread right where it completes. A task nobody awaits keeps its error.
class Task {
public:
    class promise_type;

    // No task at all; awaiting it finishes at once.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}

    static Task Completed();
    static Task Cancelled();
    static Task Faulted(std::exception_ptr error);

    bool Valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->Status() : TaskStatus::Completed; }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    std::exception_ptr Error() const { return state_ ? state_->Error() : nullptr; }

    // Runs the callback when the task finishes (at once if it has).
    void OnFinished(std::function<void()> callback) const;

    struct Awaiter {
        std::shared_ptr<TaskState> state;
        bool await_ready() const noexcept {
            return !state || state->Status() != TaskStatus::Pending;
        }
        void await_suspend(std::coroutine_handle<> awaiting) const { state->AwaitFrom(awaiting); }
        void await_resume() const;
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<TaskState> state_;
};

class Task::promise_type {
public:
    promise_type() : state_(std::make_shared<TaskState>()) { state_->AddSource(); }
    ~promise_type() { state_->ReleaseSource(); }
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;

    Task get_return_object() { return Task(state_); }
    std::suspend_never initial_suspend() noexcept { return {}; }

    // The frame goes first, then those waiting resume, so nothing runs on a finished frame.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> frame) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void return_void() { state_->Settle(TaskStatus::Completed); }
    void unhandled_exception();

private:
    std::shared_ptr<TaskState> state_;
};

}  // namespace tf
