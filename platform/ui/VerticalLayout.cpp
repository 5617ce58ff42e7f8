#include "platform/ui/VerticalLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/fields/FieldTable.h"
#include "platform/ui/RectTransform.h"

namespace tf {

const FieldTable& VerticalLayout::Fields() {
    static const FieldTable table = FieldTable::Of<VerticalLayout>(
        Field("padding", &VerticalLayout::padding), Field("spacing", &VerticalLayout::spacing));
    return table;
}

void VerticalLayout::LayOut() {
    float top = padding;
    for (SceneObject* child : Object().Children()) {
        auto* rect = child->FindComponent<RectTransform>();
        if (rect == nullptr || !child->ActiveSelf()) {
            continue;
        }
        // Pinned to one line, the row's size is its height; anchors that spanned the height
        // would stretch it over the whole list.
        const float height = rect->size.y;
        rect->anchorMin.y = 1.0f;
        rect->anchorMax.y = 1.0f;
        rect->pivot.y = 1.0f;
        rect->anchoredPosition.y = -top;
        top += height + spacing;
    }
}

}  // namespace tf
