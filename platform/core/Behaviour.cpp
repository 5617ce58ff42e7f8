#include "platform/core/Behaviour.h"

#include "platform/core/Scene.h"

namespace tf {

void Behaviour::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (IsAlive()) {
        GetScene().RefreshEnabled(*this);
    }
}

}  // namespace tf
