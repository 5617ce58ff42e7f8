/*
 * Opens an SDL window with a renderer and a DrawingBackend on top, and shows the finished frames.
 * Open builds the object and runs Create, which starts video, then makes the window, the renderer
 * and the backend, each needing the one before; the destructor takes them down in reverse.
 * Afterwards each frame is drawn through the backend and ended with Present, which can also keep a
 * copy of it.
 */
#include "platform/drawing/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace tf {
namespace {

// A variable set to an empty string counts as not set. The pointer belongs to the environment, so
// it must not be freed.
const char* Setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The video drivers the environment names a display for, best first. Left to itself the video
// library falls back to drivers that show nothing, and the game would run unseen.
std::string DisplayDrivers() {
    // With both variables set the list is "wayland,x11"; with neither it is empty, and Create then
    // leaves the choice of driver to SDL.
    std::string drivers = Setting("WAYLAND_DISPLAY") != nullptr ? "wayland" : "";
    if (Setting("DISPLAY") != nullptr) {
        drivers += drivers.empty() ? "x11" : ",x11";
    }
    return drivers;
}

// "DISPLAY=":0"" and the like, for messages.
std::string DisplaySettings() {
    std::string text;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = Setting(name)) {
            text += (text.empty() ? "" : ", ") + std::string(name) + "=\"" + value + "\"";
        }
    }
    return text.empty() ? "no DISPLAY or WAYLAND_DISPLAY" : text;
}

bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

bool Window::DisplayPresent() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return Setting("DISPLAY") != nullptr || Setting("WAYLAND_DISPLAY") != nullptr;
#endif
}

Window::Window(const Settings& settings) : DrawTarget(settings.referenceSize) {}

Result<std::unique_ptr<Window>> Window::Open(const Settings& settings) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window(settings));
    // If Create fails halfway, returning destroys the window, and the destructor undoes just the
    // steps that were done.
    if (Result<void> created = window->Create(settings); !created) {
        return created.Errors();
    }
    return window;
}

Result<void> Window::Create(const Settings& settings) {
    // SDL_VIDEODRIVER in the environment still wins over this.
    if (const std::string drivers = DisplayDrivers(); !drivers.empty()) {
        // The hint has to be set before the video subsystem starts, because the driver is chosen
        // there.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Problem{.message =
                           "no usable display (" + DisplaySettings() + "): " + SDL_GetError()};
    }
    // Set right after the start succeeds, so that each later failure still shuts the subsystem
    // down.
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Starting can succeed with a driver that has no screen, so success above is not enough.
    if (driver == nullptr || ShowsNothing(driver)) {
        return Problem{.message = "no usable display (" + DisplaySettings() +
                                  "): the video library offers only " + "its \"" +
                                  (driver != nullptr ? driver : "none") +
                                  "\" driver, which shows nothing"};
    }
    window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        return Problem{.message = std::string("the window cannot be opened: ") + SDL_GetError()};
    }
    const Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The index -1 lets SDL take the first driver that supports the flags. If none can be made,
    // the software renderer is tried without asking for vsync.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        return Problem{.message =
                           std::string("the window cannot be drawn into: ") + SDL_GetError()};
    }
    backend_ = std::make_unique<DrawingBackend>(renderer_.get());
    return {};
}

Window::~Window() {
    // Textures before their renderer, the renderer before its window.
    backend_.reset();
    renderer_.reset();
    window_.reset();
    // The handles are reset by hand above because members are destroyed only after this body, when
    // the video subsystem would already be gone.
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Vec2 Window::PixelSize() const {
    int width = 0;
    int height = 0;
    // Real pixels, which on a high-density display can outnumber the units InputSize gives: a 360
    // by 640 window at twice the density has 720 by 1280.
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return Vec2(static_cast<float>(width), static_cast<float>(height));
}

Vec2 Window::InputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return Vec2(static_cast<float>(width), static_cast<float>(height));
}

void Window::Present() {
    backend_->Finish();
    if (keepFrames_) {
        // The frame must be read between Finish and SDL_RenderPresent, as the renderer's buffer
        // need not hold its contents once it has been shown.
        ReadBack();
    }
    SDL_RenderPresent(renderer_.get());
}

void Window::ReadBack() {
    const Vec2 size = PixelSize();
    Bitmap frame(static_cast<int>(size.x), static_cast<int>(size.y));
    if (frame.Empty()) {
        return;
    }
    const int pitch = frame.Width() * static_cast<int>(sizeof(Bitmap::Pixel));
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    // The pitch assumes rows without padding, and the format needs pixels laid out as red, green,
    // blue, alpha bytes. If reading fails, the frame kept earlier stays.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             frame.Pixels().data(), pitch) == 0) {
        lastFrame_ = std::move(frame);
    }
}

}  // namespace tf
