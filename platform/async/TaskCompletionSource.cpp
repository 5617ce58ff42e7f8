/*
 * Settles a task by hand and tracks how many sources could still do so. A source with a state
 * holds one count on it, taken on construction or copying, handed over by a move and given back
 * through Release. The Try setters report a refusal as false, which the Set forms turn into a
 * logic_error.
 */
#include "platform/async/TaskCompletionSource.h"

#include <stdexcept>
#include <utility>

namespace tf {
namespace {

void Require(bool finished) {
    if (!finished) {
        throw std::logic_error("the task has finished already");
    }
}

}  // namespace

TaskCompletionSource::TaskCompletionSource() : state_(std::make_shared<TaskState>()) {
    state_->AddSource();
}

TaskCompletionSource::TaskCompletionSource(const TaskCompletionSource& other)
    : state_(other.state_) {
    if (state_) {
        state_->AddSource();
    }
}

TaskCompletionSource& TaskCompletionSource::operator=(const TaskCompletionSource& other) {
    // Release empties state_, so without this test a self-assignment would copy back a null state.
    if (this != &other) {
        if (other.state_) {
            other.state_->AddSource();
        }
        Release();
        state_ = other.state_;
    }
    return *this;
}

TaskCompletionSource::TaskCompletionSource(TaskCompletionSource&& other) noexcept
    : state_(std::move(other.state_)) {}

TaskCompletionSource& TaskCompletionSource::operator=(TaskCompletionSource&& other) noexcept {
    if (this != &other) {
        Release();
        state_ = std::move(other.state_);
    }
    return *this;
}

TaskCompletionSource::~TaskCompletionSource() {
    Release();
}

void TaskCompletionSource::Release() {
    if (state_) {
        // state_ is emptied before the count is given back, since abandoning the task destroys
        // waiting frames and their code may reach this source again. The local reference keeps the
        // state alive meanwhile.
        std::shared_ptr<TaskState> state = std::move(state_);
        state->ReleaseSource();
    }
}

// A moved-from source has no state and also gets false, so SetResult throws on it too.
bool TaskCompletionSource::TrySetResult() {
    return state_ && state_->Finish(TaskStatus::Completed);
}

bool TaskCompletionSource::TrySetException(std::exception_ptr error) {
    return state_ && state_->Finish(TaskStatus::Faulted, std::move(error));
}

bool TaskCompletionSource::TrySetCancelled() {
    return state_ && state_->Finish(TaskStatus::Cancelled);
}

void TaskCompletionSource::SetResult() {
    Require(TrySetResult());
}
void TaskCompletionSource::SetException(std::exception_ptr error) {
    Require(TrySetException(std::move(error)));
}
void TaskCompletionSource::SetCancelled() {
    Require(TrySetCancelled());
}

}  // namespace tf
