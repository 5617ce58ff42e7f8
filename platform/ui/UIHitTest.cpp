/*
 * Flattens the canvases into one list, bottom first, and searches it from the back for the element
 * a press lands on. DrawOrder sorts the canvases and Collect walks each one's tree;
 * TopmostPressTarget then asks each element whether it takes the point and climbs its ancestors
 * for a handler or blocker.
 */
#include "platform/ui/UIHitTest.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PressBlocker.h"
#include "platform/ui/UIElement.h"

namespace tf {

std::vector<UIElement*> UIHitTest::DrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindComponentsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UIElement*> order;
    for (const Canvas* canvas : canvases) {
        Collect(canvas->Object(), order);
    }
    return order;
}

UIElement* UIHitTest::TopmostPressTarget(const std::vector<UIElement*>& drawOrder,
                                         Vec2 canvasPoint) {
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        if (!Takes(**it, canvasPoint)) {
            continue;
        }
        SceneObject& object = ObjectOf(**it);
        // A blocker alone is enough: the element is returned though nothing handles the press,
        // which ends the search before lower elements are reached.
        if (HandlerObject<PointerDownHandler>(object) != nullptr ||
            HandlerObject<PressBlocker>(object) != nullptr) {
            return *it;
        }
    }
    return nullptr;
}

void UIHitTest::Collect(const SceneObject& object, std::vector<UIElement*>& into) {
    for (UIElement* element : object.FindComponents<UIElement>()) {
        into.push_back(element);
    }
    for (const SceneObject* child : object.Children()) {
        // A nested canvas is left out because DrawOrder collects it as its own root; descending
        // here would list its elements twice.
        if (child->IsAlive() && child->ActiveInHierarchy() && !IsCanvasRoot(*child)) {
            Collect(*child, into);
        }
    }
}

// Defined here because the header's templates see UIElement only as a forward declaration.
bool UIHitTest::Takes(const UIElement& element, Vec2 canvasPoint) {
    return element.TakesPointerAt(canvasPoint);
}

bool UIHitTest::IsCanvasRoot(const SceneObject& object) {
    return object.FindComponent<Canvas>() != nullptr;
}

SceneObject& UIHitTest::ObjectOf(const UIElement& element) {
    return element.Object();
}

}  // namespace tf
