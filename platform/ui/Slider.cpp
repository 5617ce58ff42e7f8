/*
 * Turns presses and drags into a value between two ends. Pointer handlers pass through Follow to
 * SetValue, and the notifying setters share Change, which compares the clamped value before and
 * after an edit and tells listeners only if it moved.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/fields/FieldTable.h"
#include "platform/ui/RectTransform.h"

namespace tf {
namespace {

void CheckFinite(float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("a slider's values must be finite");
    }
}

}  // namespace

const FieldTable& Slider::Fields() {
    // Stored as given, so the order in which content lists them does not matter.
    static const FieldTable table = FieldTable::Extend<Slider, UIControl>(
        Field("minValue", &Slider::minValue_), Field("maxValue", &Slider::maxValue_),
        Field("value", &Slider::value_), Field("onValueChanged", &Slider::onValueChanged));
    return table;
}

float Slider::Clamped(float value) const {
    // std::clamp needs its lower bound first, so the ends are sorted in case the minimum exceeds
    // the maximum.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

float Slider::Value() const {
    return Clamped(value_);
}

float Slider::NormalisedValue() const {
    const float range = maxValue_ - minValue_;
    return range == 0.0f ? 0.0f : (Value() - minValue_) / range;
}

template <class F>
void Slider::Change(F&& change) {
    const float before = Value();
    change();
    // Stores the clamped result: with 8 in 0..10, lowering the maximum to 5 stores and reports 5,
    // and raising it again does not bring 8 back.
    value_ = Value();
    if (value_ != before) {
        onValueChanged.Invoke();
        valueChanged.Invoke(value_);
    }
}

void Slider::SetMinValue(float value) {
    CheckFinite(value);
    Change([&] { minValue_ = value; });
}

void Slider::SetMaxValue(float value) {
    CheckFinite(value);
    Change([&] { maxValue_ = value; });
}

void Slider::SetValue(float value) {
    CheckFinite(value);
    Change([&] { value_ = value; });
}

void Slider::SetValueWithoutNotify(float value) {
    CheckFinite(value);
    value_ = Clamped(value);
}

void Slider::Follow(Vec2 canvasPoint) {
    const UIRect rect = RectTransform::RectOf(Object());
    if (!Operable() || !(rect.size.x > 0.0f)) {
        return;
    }
    // With a left edge at 100 and a width of 200, a pointer at 150 gives 0.25, which is 2 in a
    // range of 0..8.
    const float along = std::clamp((canvasPoint.x - rect.min.x) / rect.size.x, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * along);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Follow(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
    Follow(event.position);
}

}  // namespace tf
