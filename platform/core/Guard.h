#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace tf {

class Component;

// The log line for an exception that escaped game code: "<Type>.<hook> on "<path>": <what>".
std::string GuardMessage(const Component* component, std::string_view hook, std::string_view what);

// Runs one call into game code; an escaping exception is logged and the frame goes on.
// Returns false when the call threw.
template <class F>
bool Guarded(const Component* component, std::string_view hook, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Error(GuardMessage(component, hook, error.what()));
    } catch (...) {
        Log::Error(GuardMessage(component, hook, "unknown exception"));
    }
    return false;
}

}  // namespace tf
