/*
 * Builds the log text for an escaped exception; without a component the type name and object path
 * are left out, giving just the hook and the error.
 */
#include "platform/core/Guard.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tf {

std::string GuardMessage(const Component* component, std::string_view hook, std::string_view what) {
    std::string message;
    if (component != nullptr) {
        message += component->TypeName();
        message += '.';
    }
    message += hook;
    if (component != nullptr) {
        message += " on \"" + component->Object().Path() + "\"";
    }
    message += ": ";
    message += what;
    return message;
}

}  // namespace tf
