#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/drawing/DrawTarget.h"
#include "platform/drawing/SdlHandle.h"

namespace tf {

// A resizable desktop window showing the game's screen scaled to fit, with bars where the
// window's shape differs from the screen's.
class Window final : public DrawTarget {
public:
    struct Settings {
        std::string title = "Tunnelfall";
        // The window's first size, in the display's units; half the reference screen by default.
        int width = 360;
        int height = 640;
        Vec2 referenceSize = DefaultReferenceSize;
        // Waits for the display's refresh when showing a frame.
        bool vsync = true;
    };

    // Whether there is a display to open a window on: the page in a browser; on the desktop,
    // DISPLAY or WAYLAND_DISPLAY names one.
    static bool DisplayPresent();
    // The window, or the reason there is none (no display, no video driver).
    static Result<std::unique_ptr<Window>> Open(const Settings& settings);
    ~Window() override;

    Vec2 PixelSize() const override;
    Vec2 InputSize() const override;
    DrawingBackend& Backend() override { return *backend_; }
    void Present() override;
    // The frame shown last, while keeping frames; nullopt otherwise.
    std::optional<Bitmap> LastFrame() const override { return lastFrame_; }
    // Reads every frame back before showing it, for a screenshot at the end (costs a copy of
    // the frame each time).
    void KeepFrames(bool keep) { keepFrames_ = keep; }

private:
    explicit Window(const Settings& settings);
    Result<void> Create(const Settings& settings);
    void ReadBack();

    bool videoStarted_ = false;
    bool keepFrames_ = false;
    std::optional<Bitmap> lastFrame_;
    SdlHandle<SDL_Window> window_;
    SdlHandle<SDL_Renderer> renderer_;
    std::unique_ptr<DrawingBackend> backend_;
};

}  // namespace tf
