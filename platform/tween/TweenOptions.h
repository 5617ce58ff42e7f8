/*
 * Collects the shared options in one TweenSettings and lets a recipe chain its setters. Each
 * setter returns Self, the derived class, so the recipe's own setters can follow a shared one. The
 * loop count and start delay are checked before they are stored, so a refused value leaves the old
 * one in place.
 */
#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/tween/TweenSettings.h"

namespace tf {

// The setters that tweens and sequences share; each returns the tween or sequence for chaining.
template <class Self>
class TweenOptions {
public:
    // count 1 plays once, TweenSettings::Endless (-1) never stops; 0 or below -1 is refused.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (count == 0 || count < TweenSettings::Endless) {
            throw std::invalid_argument("loop count must be 1 or more, or -1 for endless, got " +
                                        std::to_string(count));
        }
        settings_.loops = count;
        settings_.loopType = type;
        return Me();
    }
    Self& SetStartDelay(float seconds) {
        if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
            throw std::invalid_argument("start delay must be 0 or more seconds, got " +
                                        std::to_string(seconds));
        }
        settings_.startDelay = seconds;
        return Me();
    }
    Self& LinkTo(Ref<SceneObject> object) {
        settings_.link = std::move(object);
        return Me();
    }
    Self& SetOnComplete(std::function<void()> callback) {
        // Replaces an earlier callback instead of adding to it; an empty function means that
        // nothing is run at the end.
        settings_.onComplete = std::move(callback);
        return Me();
    }
    Self& SetUnscaledTime(bool unscaled) {
        settings_.unscaledTime = unscaled;
        return Me();
    }

    const TweenSettings& Settings() const { return settings_; }

protected:
    TweenOptions() = default;

    TweenSettings settings_;

private:
    // The cast holds only when Self is the very class that derives from TweenOptions<Self>; naming
    // another recipe there would make it undefined.
    Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace tf
