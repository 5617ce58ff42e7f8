/*
 * Exposes the raycast flag as a field and decides whether an element takes a pointer, testing its
 * own state before laying out its rectangle.
 */
#include "platform/ui/UIElement.h"

#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/RectTransform.h"

namespace tf {

const FieldTable& UIElement::Fields() {
    static const FieldTable table =
        FieldTable::Of<UIElement>(Field("raycastTarget", &UIElement::raycastTarget));
    return table;
}

bool UIElement::TakesPointerAt(Vec2 canvasPoint) const {
    return raycastTarget && IsAlive() && IsActiveAndEnabled() &&
           RectTransform::RectOf(Object()).Contains(canvasPoint);
}

}  // namespace tf
