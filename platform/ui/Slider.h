#pragma once

#include "platform/content/ContentEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/ValueEvent.h"

namespace tf {

class FieldTable;

// A value between a minimum and a maximum, set by pressing and dragging along the slider's
// rectangle from left (minimum) to right (maximum). The value always lies in the range: moving
// an end pulls it in. Every change is reported once: content-wired listeners first
// (onValueChanged; they read Value()), then code listeners with the new value.
class Slider final : public UIControl, public PointerDownHandler, public DragHandler {
public:
    static const FieldTable& Fields();

    ContentEvent onValueChanged;
    ValueEvent<float> valueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // The stored value clamped to the range (the ends in either order).
    float Value() const;
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float NormalisedValue() const;

    // The setters report a change of Value(). Each throws std::invalid_argument for a value that
    // is not finite.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

private:
    float Clamped(float value) const;
    // Runs a change of the settings and reports it when the value moved.
    template <class F>
    void Change(F&& change);
    void Follow(Vec2 canvasPoint);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace tf
