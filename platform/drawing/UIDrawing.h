#pragma once

#include "platform/render/PixelRect.h"

namespace tf {

class Canvas;
class DrawingBackend;
class Scene;
class UIElement;

// Draws every canvas of the scene over the world, in the UI's own order (canvases by sort order,
// then each tree in order, so later elements lie on top, as the event system hit-tests them):
// images (textured or plain), labels, sliders' tracks and text inputs' text.
class UIDrawing {
public:
    void Draw(const Scene& scene, DrawingBackend& backend);

private:
    static void DrawElement(const UIElement& element, const Canvas& canvas,
                            DrawingBackend& backend);
    static PixelRect ScreenRect(const UIElement& element, const Canvas& canvas);
};

}  // namespace tf
