#pragma once

#include <cstddef>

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
    // What the kept picture shows; the bitmap itself goes once uploaded.
    int width_ = 0;
    int height_ = 0;
    std::size_t fingerprint_ = 0;
};

}  // namespace tf
