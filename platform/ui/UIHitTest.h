#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace tf {

class Scene;
class UIElement;

// Finding what lies under a pointer. Canvases go by sort order, then scene order; inside a
// canvas, elements go in tree order (an object before its children, children in order), so
// later ones are on top. A canvas nested in another is a root of its own.
class UIHitTest {
public:
    // Every element on an active canvas, bottom first.
    static std::vector<UIElement*> DrawOrder(const Scene& scene);
    // The topmost element that takes a pointer at the canvas point and whose object, or an
    // ancestor up to its canvas, has an active handler of type H; nullptr when none does.
    // Events go to every such handler on the object found, in component order.
    template <class H>
    static UIElement* TopmostWith(const std::vector<UIElement*>& drawOrder, Vec2 canvasPoint);
    // Where a press lands: the topmost element that takes a pointer at the point and either
    // has a pointer-down handler (as TopmostWith) or is covered by an active PressBlocker from
    // its object up to its canvas. nullptr when the press lands on nothing.
    static UIElement* TopmostPressTarget(const std::vector<UIElement*>& drawOrder,
                                         Vec2 canvasPoint);

    // The first object, from this one up through its ancestors to the one holding the canvas,
    // with a live, active and enabled component implementing H; nullptr when there is none.
    template <class H>
    static SceneObject* HandlerObject(SceneObject& from);
    template <class H>
    static bool HasHandler(const SceneObject& object);

private:
    static void Collect(const SceneObject& object, std::vector<UIElement*>& into);
    static bool Takes(const UIElement& element, Vec2 canvasPoint);
    static bool IsCanvasRoot(const SceneObject& object);
    static SceneObject& ObjectOf(const UIElement& element);
};

template <class H>
bool UIHitTest::HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsAlive() && component->IsActiveAndEnabled() &&
            dynamic_cast<H*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

template <class H>
SceneObject* UIHitTest::HandlerObject(SceneObject& from) {
    for (SceneObject* at = &from; at != nullptr; at = at->Parent()) {
        if (HasHandler<H>(*at)) {
            return at;
        }
        if (IsCanvasRoot(*at)) {
            break;
        }
    }
    return nullptr;
}

template <class H>
UIElement* UIHitTest::TopmostWith(const std::vector<UIElement*>& drawOrder, Vec2 canvasPoint) {
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        if (Takes(**it, canvasPoint) && HandlerObject<H>(ObjectOf(**it)) != nullptr) {
            return *it;
        }
    }
    return nullptr;
}

}  // namespace tf
