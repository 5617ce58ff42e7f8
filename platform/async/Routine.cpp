/*
 * Runs a routine one step and rethrows, once, the error its promise caught.
 */
#include "platform/async/Routine.h"

namespace tf {

void Routine::Resume() {
    frame_.resume();
    if (auto error = std::exchange(frame_.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
}

}  // namespace tf
