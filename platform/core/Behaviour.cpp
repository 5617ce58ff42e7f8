#include "platform/core/Behaviour.h"

#include "platform/core/Scene.h"

namespace tf {

void Behaviour::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Content checking a template sets fields on components built on no object.
    if (IsAlive() && HasObject()) {
        GetScene().RefreshEnabled(*this);
    }
}

}  // namespace tf
