#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace tf {

class FieldTable;
class SceneObject;

// Places a UI object inside its parent's rectangle, in reference pixels. Anchors are fractions
// of the parent's rectangle (0 = left or bottom edge, 1 = right or top edge); when the two
// anchors meet, the object keeps its size, when they differ it stretches with the parent. The
// object's Transform plays no part in UI layout.
class RectTransform final : public Component {
public:
    static const FieldTable& Fields();

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    // The point of the object's own rectangle that the anchored position places, as a fraction
    // of its size.
    Vec2 pivot{0.5f};
    // Added to the span between the anchors: the plain size when the anchors meet, a margin
    // (negative: inset) when they stretch.
    Vec2 size{100.0f};
    // The pivot's offset from its anchor point (the anchors' span taken at the pivot).
    Vec2 anchoredPosition{0.0f};

    // The laid-out rectangle on the canvas, from the parent's rectangle.
    UIRect Rect() const;
    bool Contains(Vec2 screenPoint) const { return Rect().Contains(screenPoint); }

    // Where the pivot lies on the canvas; setting it moves the anchored position, so a marker
    // can be placed on a point of the screen.
    Vec2 PivotPosition() const;
    void SetPivotPosition(Vec2 canvasPoint);

    // The rectangle inside a parent rectangle, for these settings.
    UIRect LayOut(const UIRect& parent) const;

    // The rectangle an object covers: its rect transform's, a canvas's whole area, or else its
    // parent's (an object with neither fills its parent). Nothing above it: an empty rectangle.
    static UIRect RectOf(const SceneObject& object);

private:
    UIRect ParentRect() const;
    Vec2 AnchorPoint(const UIRect& parent) const;
};

}  // namespace tf
