#pragma once

#include "platform/async/Coroutine.h"

namespace tf {

// A routine nobody awaits (the end of a game, a pool return). It starts at once; an error that
// escapes it is written to the log as an unhandled error of an asynchronous routine.
class FireAndForget {
public:
    struct promise_type {
        FireAndForget get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };
};

}  // namespace tf
