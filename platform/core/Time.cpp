/*
 * Chooses the delta callers see, validates the time scale and keeps the list of named holds.
 */
#include "platform/core/Time.h"

#include <algorithm>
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
    // The negated comparison also refuses NaN, which fails every ordering test; isfinite then
    // refuses infinity.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw std::invalid_argument("time scale must be a finite value of 0 or more, got " +
                                    std::to_string(scale));
    }
    timeScale_ = scale;
}

void Time::Hold(std::string_view name) {
    if (!Held(name)) {
        holds_.emplace_back(name);
    }
}

void Time::Release(std::string_view name) {
    // Releasing a name that is not held changes nothing.
    std::erase(holds_, name);
}

bool Time::Held(std::string_view name) const {
    return std::find(holds_.begin(), holds_.end(), name) != holds_.end();
}

}  // namespace tf
