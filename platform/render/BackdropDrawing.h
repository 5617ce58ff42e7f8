#pragma once

#include <cstddef>

#include "platform/render/Bitmap.h"

namespace tf {

class Backdrop;
class DrawingBackend;
class Scene;

// Draws the scene's backdrop over the whole screen, painted once at the device's resolution and
// painted again only when the backdrop or the screen's size changes. False when the scene has
// no active backdrop.
class BackdropDrawing {
public:
    bool Draw(const Scene& scene, DrawingBackend& backend);

private:
    Bitmap painted_;
    std::size_t fingerprint_ = 0;
};

}  // namespace tf
