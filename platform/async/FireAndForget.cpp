/*
 * Rethrows the exception in flight to learn its type, then logs and swallows it, so the coroutine
 * goes on to its final suspend point.
 */
#include "platform/async/FireAndForget.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace tf {

void FireAndForget::promise_type::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("unhandled error of an asynchronous routine: ") + error.what());
    } catch (...) {
        Log::Error("unhandled error of an asynchronous routine: unknown exception");
    }
}

}  // namespace tf
