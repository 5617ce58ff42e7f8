/*
 * Creates already finished tasks and carries an outcome from the coroutine that settles it to
 * whoever awaits it. A coroutine settles its state on return or on an escaping exception, but its
 * waiters run only at final suspension; await_resume then turns a cancelled or faulted state back
 * into an exception.
 */
#include "platform/async/Task.h"

namespace tf {

Task Task::Completed() {
    auto state = std::make_shared<TaskState>();
    state->Settle(TaskStatus::Completed);
    return Task(state);
}

Task Task::Cancelled() {
    auto state = std::make_shared<TaskState>();
    state->Settle(TaskStatus::Cancelled);
    return Task(state);
}

Task Task::Faulted(std::exception_ptr error) {
    auto state = std::make_shared<TaskState>();
    state->Settle(TaskStatus::Faulted, std::move(error));
    return Task(state);
}

void Task::OnFinished(std::function<void()> callback) const {
    if (!state_) {
        callback();
        return;
    }
    state_->OnFinished(std::move(callback));
}

void Task::Awaiter::await_resume() const {
    if (!state) {
        return;
    }
    if (state->Status() == TaskStatus::Cancelled) {
        throw TaskCancelledError();
    }
    if (state->Status() == TaskStatus::Faulted) {
        std::rethrow_exception(state->Error());
    }
}

void Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> frame) const noexcept {
    // Destroying the frame destroys the promise and its reference, so this copy keeps the state
    // alive for the waiters.
    const std::shared_ptr<TaskState> state = frame.promise().state_;
    // The state is settled by now, so the promise giving up its source here does not abandon the
    // waiters.
    frame.destroy();
    state->RunContinuations();
}

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const TaskCancelledError&) {
        // Awaiting a cancelled task and not handling it cancels this one too.
        state_->Settle(TaskStatus::Cancelled);
    } catch (...) {
        state_->Settle(TaskStatus::Faulted, std::current_exception());
    }
}

}  // namespace tf
