#pragma once

#include <vector>

#include "platform/content/ContentEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace tf {

class FieldTable;
class Image;
class Label;
class RectTransform;

// How a screen comes in: every image and label under it fades in from clear while its parts
// slide in from an offset, over `duration` seconds of real time (a paused game still shows its
// end screen moving). A title, when given, then keeps pulsing while the screen is up: the win
// screen's cheer. `shown` fires as the screen appears (its sting). Hidden, the screen is left
// exactly as authored.
class ScreenIntro final : public Behaviour {
public:
    static const FieldTable& Fields();

    float duration = 0.35f;
    // Canvas units the screen's parts start away from their places.
    Vec2 slide{0.0f, -160.0f};
    // Pulses while shown: its font grows by `pulse` (0.1 is ten per cent) and back, every
    // `pulsePeriod` seconds.
    Ref<Label> title;
    float pulse = 0.0f;
    float pulsePeriod = 0.6f;
    ContentEvent shown;

    // 0 at the start of the intro, 1 once in place.
    float Progress() const { return progress_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    struct Faded {
        Ref<T> part;
        float alpha;
    };
    struct Slid {
        Ref<RectTransform> rect;
        Vec2 place;
    };

    void Collect();
    void Apply(float progress);
    void StartPulse();
    void Restore();

    std::vector<Faded<Image>> images_;
    std::vector<Faded<Label>> labels_;
    std::vector<Slid> slid_;
    float progress_ = 1.0f;
    float titleSize_ = 0.0f;
    TweenHandle intro_;
    TweenHandle pulse_;
};

}  // namespace tf
