#pragma once

#include <exception>
#include <utility>

#include "platform/async/Coroutine.h"
#include "platform/async/WaitInstruction.h"

namespace tf {

// A frame-loop routine: a coroutine that yields wait instructions and is resumed by the frame
// loop when each one is over. It runs on a behaviour (see RoutineScheduler) and stops when that
// behaviour's object is destroyed or deactivated. It cannot await tasks: tasks are awaited from
// Task coroutines, which the frame loop never owns.
class Routine {
public:
    struct promise_type {
        WaitInstruction instruction;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(WaitInstruction next) {
            instruction = std::move(next);
            return {};
        }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
        template <class T>
        void await_transform(T&&) = delete;
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(frame_); }
    bool Done() const { return !frame_ || frame_.done(); }
    // Runs to the next yield (or the end); an error from the routine is rethrown here.
    void Resume();
    const WaitInstruction& Instruction() const { return frame_.promise().instruction; }

private:
    void Reset() {
        if (frame_) {
            std::exchange(frame_, {}).destroy();
        }
    }

    std::coroutine_handle<promise_type> frame_;
};

}  // namespace tf
