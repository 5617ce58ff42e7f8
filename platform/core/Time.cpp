#include "platform/core/Time.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tf {

float Time::DeltaTime() const {
    if (inFixedStep_) {
        return static_cast<float>(FixedStep);
    }
    return static_cast<float>(scaledDelta_);
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw std::invalid_argument("time scale must be a finite value of 0 or more, got " +
                                    std::to_string(scale));
    }
    timeScale_ = scale;
}

}  // namespace tf
