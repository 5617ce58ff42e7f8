/*
 * Works out a UI rectangle from its anchors, pivot, size and offset within the parent's rectangle.
 * Rect asks ParentRect, which climbs through RectOf until a canvas or the top of the tree ends the
 * walk. Nothing is cached, so a change anywhere above shows at the next call, at the cost of a
 * climb each time.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/Canvas.h"

namespace tf {

const FieldTable& RectTransform::Fields() {
    static const FieldTable table = FieldTable::Of<RectTransform>(
        Field("anchorMin", &RectTransform::anchorMin),
        Field("anchorMax", &RectTransform::anchorMax), Field("pivot", &RectTransform::pivot),
        Field("size", &RectTransform::size),
        Field("anchoredPosition", &RectTransform::anchoredPosition));
    return table;
}

Vec2 RectTransform::AnchorPoint(const UIRect& parent) const {
    const Vec2 low = parent.min + parent.size * anchorMin;
    const Vec2 high = parent.min + parent.size * anchorMax;
    return low + (high - low) * pivot;
}

// Size is added to the span between the anchors. In a 720 wide parent, anchors 0 and 1, size -40
// and pivot 0.5 give width 680, from 360 - 340 = 20.
UIRect RectTransform::LayOut(const UIRect& parent) const {
    const Vec2 span = parent.size * (anchorMax - anchorMin);
    const Vec2 ownSize = span + size;
    const Vec2 pivotAt = AnchorPoint(parent) + anchoredPosition;
    return UIRect{pivotAt - ownSize * pivot, ownSize};
}

UIRect RectTransform::ParentRect() const {
    if (!HasObject() || Object().Parent() == nullptr) {
        return UIRect{};
    }
    return RectOf(*Object().Parent());
}

UIRect RectTransform::Rect() const {
    if (HasObject()) {
        // The canvas's own object covers the whole reference area.
        if (const auto* canvas = Object().FindComponent<Canvas>()) {
            return canvas->Rect();
        }
    }
    return LayOut(ParentRect());
}

Vec2 RectTransform::PivotPosition() const {
    const UIRect rect = Rect();
    return rect.min + rect.size * pivot;
}

void RectTransform::SetPivotPosition(Vec2 canvasPoint) {
    // Adding the difference is enough because LayOut shifts the pivot one for one with
    // anchoredPosition.
    anchoredPosition += canvasPoint - PivotPosition();
}

UIRect RectTransform::RectOf(const SceneObject& object) {
    if (const auto* canvas = object.FindComponent<Canvas>()) {
        return canvas->Rect();
    }
    if (const auto* rect = object.FindComponent<RectTransform>()) {
        return rect->Rect();
    }
    // An object with neither component is passed over, and its children lay out in the nearest
    // rectangle above.
    if (object.Parent() != nullptr) {
        return RectOf(*object.Parent());
    }
    return UIRect{};
}

}  // namespace tf
