#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {

// One notification as a handler saw it.
struct Seen {
    std::string what;  // "down", "drag", "up", "click"
    PointerEvent event;
};

// Takes every pointer notification and writes it down, as the game's touch surface would.
class Recorder final : public Behaviour,
                       public PointerDownHandler,
                       public DragHandler,
                       public PointerUpHandler,
                       public ClickHandler {
public:
    std::vector<Seen> seen;
    int updatesAfterInput = 0;

    void OnPointerDown(PointerEvent& event) override { seen.push_back({"down", event}); }
    void OnDrag(PointerEvent& event) override { seen.push_back({"drag", event}); }
    void OnPointerUp(PointerEvent& event) override { seen.push_back({"up", event}); }
    void OnClick(PointerEvent& event) override { seen.push_back({"click", event}); }

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const Seen& s : seen) {
            kinds.push_back(s.what);
        }
        return kinds;
    }
};

// A portrait canvas of the reference size and pointer input queued through the real event
// system, each gesture step handled in a frame of its own.
class UITest : public SceneTest {
protected:
    using Kind = UIEventSystem::PointerKind;

    UITest() : canvasObject(Create("Canvas")) { canvasObject.AddComponent<Canvas>(); }

    UIEventSystem& Events() { return engine.System<UIEventSystem>(); }

    // An object under `parent` placed by bottom-left corner and size, with anchors and pivot at
    // the bottom left so the numbers read as canvas pixels.
    SceneObject& Place(const char* name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& object = Create(name, parent != nullptr ? parent : &canvasObject);
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
        rect.size = size;
        rect.anchoredPosition = min;
        return object;
    }

    // The full-screen touch surface: a see-through image stretched over the canvas.
    Recorder& TouchSurface() {
        SceneObject& surface = Create("TouchSurface", &canvasObject);
        auto& rect = surface.AddComponent<RectTransform>();
        rect.anchorMin = Vec2(0.0f);
        rect.anchorMax = Vec2(1.0f);
        rect.size = Vec2(0.0f);
        surface.AddComponent<Image>().colour = Colour{0.0f, 0.0f, 0.0f, 0.0f};
        return surface.AddComponent<Recorder>();
    }

    void Pointer(Kind kind, Vec2 at, int pointerId = 0) {
        Events().QueuePointer(kind, at, pointerId);
        StepFrames(1);
    }
    void Press(Vec2 at, int pointerId = 0) { Pointer(Kind::Down, at, pointerId); }
    void MoveTo(Vec2 at, int pointerId = 0) { Pointer(Kind::Move, at, pointerId); }
    void Release(Vec2 at, int pointerId = 0) { Pointer(Kind::Up, at, pointerId); }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    // A press at `at`, then moves through `path`, a frame each, without letting go.
    void PressAndMove(Vec2 at, std::initializer_list<Vec2> path) {
        Press(at);
        for (const Vec2 point : path) {
            MoveTo(point);
        }
    }

    SceneObject& canvasObject;
};

}  // namespace tf::testing
