#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/DrawVertex.h"
#include "platform/drawing/ScreenFit.h"
#include "platform/drawing/SdlHandle.h"
#include "platform/render/PixelRect.h"

namespace tf {

// Draws into a window or an off-screen surface with SDL2's geometry calls. Everything is given
// in screen pixels (the game's reference screen, origin bottom left) and lands on the device
// through the target's ScreenFit. Made by the target; the world drawing and the UI use it, and so
// can any other code that wants to put something on screen during the drawing slot.
class DrawingBackend {
public:
    // For the targets: the renderer stays theirs and must outlive the backend.
    explicit DrawingBackend(SDL_Renderer* renderer);
    ~DrawingBackend();
    DrawingBackend(const DrawingBackend&) = delete;
    DrawingBackend& operator=(const DrawingBackend&) = delete;

    // Starts a frame: the device as it is now, cleared to the bar colour, then the screen area
    // filled with the background and everything after clipped to it.
    void BeginFrame(const ScreenFit& fit, Colour bars, Colour background);
    const ScreenFit& Fit() const { return fit_; }

    // Triangles in their vertices' colours (three indices each; indices outside the vertices
    // are skipped).
    void FillTriangles(std::span<const DrawVertex> vertices, std::span<const int> indices);
    // Triangles textured through their uv (in tiles, repeating), tinted; vertex colours are
    // ignored. False, with nothing drawn, when the texture cannot be used: draw the plain colour.
    bool DrawTiled(const std::filesystem::path& texture, Colour tint,
                   std::span<const DrawVertex> vertices, std::span<const int> indices);
    // A filled circle (screen pixels); false, with nothing drawn, when it is too large to draw
    // this way: draw it as triangles.
    bool FillCircle(Vec2 centre, float radius, Colour colour);
    void FillRect(const PixelRect& rect, Colour colour);
    // Many rectangles of one colour in one call, their edges on whole device pixels.
    void FillRects(std::span<const PixelRect> rects, Colour colour);
    // A picture made in code, kept as a texture for `owner` (uploaded again over the old one);
    // the bitmap may go once this returns.
    void KeepPicture(const void* owner, const Bitmap& picture);
    // The owner's kept picture stretched over the rectangle (screen pixels); with `blend`, its
    // alpha shows what lies beneath. False when the owner keeps none.
    bool DrawPicture(const void* owner, const PixelRect& rect, bool blend);
    // The texture stretched over the rectangle and tinted; false when it cannot be used.
    bool DrawImage(const std::filesystem::path& texture, const PixelRect& rect, Colour tint);
    // One line of UTF-8 text, `size` screen pixels high, placed inside the rectangle by
    // `align` (0 = left or bottom, 0.5 = centre, 1 = right or top).
    void DrawText(std::string_view utf8, const PixelRect& rect, float size, Colour colour,
                  Vec2 align);
    // How wide DrawText draws the text at `size`, in screen pixels; 0 without a font.
    float TextWidth(std::string_view utf8, float size);

    // Hands everything still waiting to SDL; the targets do this when they present a frame.
    void Finish();

    void SetFontFile(std::filesystem::path fontFile);

private:
    struct State;

    // The general way: every triangle textured through a sheet of all the tiles it spans.
    bool DrawTiledTriangles(const std::filesystem::path& texture, Colour tint);

    std::unique_ptr<State> state_;
    ScreenFit fit_;
};

}  // namespace tf
