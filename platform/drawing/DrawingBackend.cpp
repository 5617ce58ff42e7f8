/*
 * Turns drawing calls in screen pixels into SDL renderer calls, mapping positions through the fit
 * that BeginFrame stored. Triangles from FillTriangles wait in one batch, which goes out when
 * their opacity changes, when another kind of drawing comes, or at Finish; the other drawing
 * methods flush it first, so what was asked for earlier stays underneath. Textured triangles try
 * the row tiling and fall back to a sheet of tiles. Apart from the batch, the vectors in the state
 * are scratch space, refilled by each call that uses them.
 */
#include "platform/drawing/DrawingBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/drawing/CircleSprites.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/RowTiling.h"
#include "platform/drawing/TextureCache.h"

namespace tf {
namespace {

std::uint8_t Channel(float value) {
    // Clamping comes first so the rounded value always fits a byte: 0.5 gives 127.5, which rounds
    // to 128, and 1.2 gives 255 rather than wrapping round.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Colour colour) {
    return SDL_Color{Channel(colour.r), Channel(colour.g), Channel(colour.b), Channel(colour.a)};
}

SDL_BlendMode BlendFor(bool opaque) {
    // Without blending the source simply replaces what is there, which matches a blended result
    // only at full alpha.
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace

struct DrawingBackend::State {
    SDL_Renderer* renderer;
    TextureCache textures;
    FontCache fonts;
    RowTiling rows;
    CircleSprites circles;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Vec2> devices;
    std::vector<Vec2> uvs;
    // Plain triangles waiting to go to SDL in one call: its software renderer pays for every
    // call, and a level has hundreds of droplet trails.
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    std::vector<SDL_FRect> rects;
    // Pictures made in code, by owner.
    struct Picture {
        // Belongs to the renderer it was created with. The width and height beside it are the size
        // last asked for, by which KeepPicture decides whether the texture can be reused.
        SdlHandle<SDL_Texture> texture;
        int width = 0;
        int height = 0;
    };
    // The owner's address is only a key and is never dereferenced. An entry stays until
    // KeepPicture gets an empty bitmap for that owner or the backend goes.
    std::map<const void*, Picture> pictures;
    // The blend mode shared by the whole waiting batch, so triangles of the other kind cannot join
    // it without a flush.
    bool batchOpaque = true;
    // The screen area on the device: left, top, right, bottom (the last two excluded).
    int clip[4] = {0, 0, 0, 0};

    explicit State(SDL_Renderer* target)
        : renderer(target),
          textures(target),
          fonts(target, FontCache::DefaultFontFile),
          circles(target) {}

    void SetDrawColour(Colour colour) {
        const SDL_Color sdl = ToSdl(colour);
        SDL_SetRenderDrawColor(renderer, sdl.r, sdl.g, sdl.b, sdl.a);
        // Opacity is judged on the rounded byte, so an alpha of 0.999 (254.7, rounded to 255)
        // already counts as opaque.
        SDL_SetRenderDrawBlendMode(renderer, BlendFor(sdl.a == 255));
    }

    SDL_FRect DeviceRect(const ScreenFit& fit, const PixelRect& rect) const {
        // Screen y runs up and device y down, so the rectangle's upper edge, y plus height,
        // becomes the y of the device rectangle.
        const Vec2 topLeft = fit.ToDevice(Vec2(rect.x, rect.y + rect.height));
        return SDL_FRect{topLeft.x, topLeft.y, rect.width * fit.Scale(), rect.height * fit.Scale()};
    }

    // Keeps only whole triangles whose corners all name a vertex, `base` added to each.
    static void CopyIndices(std::span<const int> from, std::size_t vertexCount,
                            std::vector<int>& into, int base = 0) {
        // Indices are checked against the caller's own vertices before the base is added: with 4
        // vertices already waiting, 0, 1, 2 are stored as 4, 5, 6. One bad corner drops its whole
        // triangle and no other.
        const auto limit = static_cast<int>(vertexCount);
        // One or two indices left over at the end are ignored: seven indices give two triangles.
        for (std::size_t i = 0; i + 2 < from.size(); i += 3) {
            const int a = from[i];
            const int b = from[i + 1];
            const int c = from[i + 2];
            if (a >= 0 && b >= 0 && c >= 0 && a < limit && b < limit && c < limit) {
                into.insert(into.end(), {a + base, b + base, c + base});
            }
        }
    }

    void CopyIndices(std::span<const int> from, std::size_t vertexCount) {
        indices.clear();
        CopyIndices(from, vertexCount, indices);
    }

    void FlushBatch() {
        if (!batchIndices.empty()) {
            // Geometry without a texture takes its blend mode from the renderer's draw blend mode,
            // which other calls change, so it is set again before each batch.
            SDL_SetRenderDrawBlendMode(renderer, BlendFor(batchOpaque));
            SDL_RenderGeometry(renderer, nullptr, batchVertices.data(),
                               static_cast<int>(batchVertices.size()), batchIndices.data(),
                               static_cast<int>(batchIndices.size()));
        }
        // Cleared even when nothing was sent, since vertices whose triangles were all dropped
        // would otherwise pile up in the next batch.
        batchVertices.clear();
        batchIndices.clear();
    }

    void Submit(SDL_Texture* texture) {
        // The data pointer of an empty vector may be null, which SDL takes to mean no index list
        // and answers by drawing the vertices in sequence.
        if (!indices.empty()) {
            SDL_RenderGeometry(renderer, texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
    }
};

DrawingBackend::DrawingBackend(SDL_Renderer* renderer)
    : state_(std::make_unique<State>(renderer)) {}

DrawingBackend::~DrawingBackend() = default;

void DrawingBackend::BeginFrame(const ScreenFit& fit, Colour bars, Colour background) {
    // Triangles still waiting were placed with the previous fit, so they go out before the fit,
    // the clip and the clear of the new frame.
    state_->FlushBatch();
    fit_ = fit;
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    state_->SetDrawColour(Colour{bars.r, bars.g, bars.b, 1.0f});
    SDL_RenderClear(state_->renderer);
    // With no usable screen area the frame stays all bar colour, and no clip is set.
    if (!fit.Drawable()) {
        return;
    }
    const Vec2 origin = fit.DeviceOrigin();
    // Rounded up so that a partly covered last pixel belongs to the screen: a width of 607.5
    // becomes 608.
    const Vec2 size = glm::ceil(fit.ReferenceSize() * fit.Scale());
    const SDL_Rect clip{static_cast<int>(origin.x), static_cast<int>(origin.y),
                        static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_RenderSetClipRect(state_->renderer, &clip);
    const Vec2 device = fit.DeviceSize();
    // The same area cut to the device's bounds, for the row tiling: an x of 420 and a width of 608
    // give columns 420 up to but not including 1028.
    state_->clip[0] = std::max(clip.x, 0);
    state_->clip[1] = std::max(clip.y, 0);
    state_->clip[2] = std::min(clip.x + clip.w, static_cast<int>(device.x));
    state_->clip[3] = std::min(clip.y + clip.h, static_cast<int>(device.y));
    state_->SetDrawColour(Colour{background.r, background.g, background.b, 1.0f});
    SDL_RenderFillRect(state_->renderer, &clip);
}

void DrawingBackend::FillTriangles(std::span<const DrawVertex> vertices,
                                   std::span<const int> indices) {
    // One translucent vertex makes the whole call blend, even if no triangle uses that vertex.
    bool opaque = true;
    for (const DrawVertex& vertex : vertices) {
        opaque = opaque && vertex.colour.a >= 1.0f;
    }
    // FlushBatch reads batchOpaque, so it has to run before the flag changes; the waiting
    // triangles then go out in their own mode.
    if (opaque != state_->batchOpaque) {
        state_->FlushBatch();
        state_->batchOpaque = opaque;
    }
    auto& out = state_->batchVertices;
    // Taken before the new vertices are added, so it is the place of this call's first vertex in
    // the batch.
    const auto base = static_cast<int>(out.size());
    for (const DrawVertex& vertex : vertices) {
        const Vec2 device = fit_.ToDevice(vertex.position);
        out.push_back(SDL_Vertex{{device.x, device.y}, ToSdl(vertex.colour), {0.0f, 0.0f}});
    }
    State::CopyIndices(indices, vertices.size(), state_->batchIndices, base);
}

void DrawingBackend::Finish() {
    state_->FlushBatch();
}

bool DrawingBackend::DrawTiled(const std::filesystem::path& texture, Colour tint,
                               std::span<const DrawVertex> vertices, std::span<const int> indices) {
    state_->FlushBatch();
    // Nothing to draw counts as success, so the caller does not fall back to plain colour.
    // DrawTiledTriangles also relies on this, as it reads the first uv unchecked.
    if (vertices.empty()) {
        return true;
    }
    auto& devices = state_->devices;
    auto& uvs = state_->uvs;
    devices.resize(vertices.size());
    uvs.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        devices[i] = fit_.ToDevice(vertices[i].position);
        uvs[i] = vertices[i].uv;
    }
    state_->CopyIndices(indices, vertices.size());
    // The row tiling gets the first try. If it declines, the sheet way works from the same
    // devices, uvs and indices prepared above.
    if (state_->rows.Draw(state_->renderer, state_->textures, texture, tint, devices, uvs,
                          state_->indices, state_->clip)) {
        return true;
    }
    return DrawTiledTriangles(texture, tint);
}

// Takes its input from the state, so DrawTiled must have filled devices, uvs and indices for at
// least one vertex before calling it.
bool DrawingBackend::DrawTiledTriangles(const std::filesystem::path& texture, Colour tint) {
    const auto& devices = state_->devices;
    const auto& uvs = state_->uvs;
    // The extent of the uvs over all vertices, used by a triangle or not, decides which tiles the
    // sheet has to span.
    Vec2 min = uvs.front();
    Vec2 max = min;
    for (const Vec2& uv : uvs) {
        min = glm::min(min, uv);
        max = glm::max(max, uv);
    }
    const auto sheet = state_->textures.TiledSheetOf(texture, tint, TileRange::Covering(min, max));
    if (sheet.texture == nullptr) {
        return false;
    }
    auto& out = state_->vertices;
    out.resize(devices.size());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const Vec2 uv = sheet.sheet->SheetUV(uvs[i]);
        // White vertices leave the sheet's own colours unchanged; the tint was already given to
        // TiledSheetOf.
        out[i] = SDL_Vertex{{devices[i].x, devices[i].y}, {255, 255, 255, 255}, {uv.x, uv.y}};
    }
    state_->Submit(sheet.texture);
    return true;
}

bool DrawingBackend::FillCircle(Vec2 centre, float radius, Colour colour) {
    state_->FlushBatch();
    return state_->circles.Draw(fit_.ToDevice(centre), radius * fit_.Scale(), colour);
}

void DrawingBackend::FillRect(const PixelRect& rect, Colour colour) {
    state_->FlushBatch();
    const SDL_FRect device = state_->DeviceRect(fit_, rect);
    state_->SetDrawColour(colour);
    SDL_RenderFillRectF(state_->renderer, &device);
}

void DrawingBackend::FillRects(std::span<const PixelRect> rects, Colour colour) {
    state_->FlushBatch();
    if (rects.empty()) {
        return;
    }
    auto& device = state_->rects;
    device.clear();
    // Edges on whole pixels, so rectangles that meet leave no seam between them.
    for (const PixelRect& rect : rects) {
        const SDL_FRect exact = state_->DeviceRect(fit_, rect);
        const float left = std::round(exact.x);
        const float top = std::round(exact.y);
        // The width is the rounded right edge less the rounded left one, not a rounded width: 10.4
        // to 15.6 becomes 10 to 16, and a neighbour that begins at 15.6 begins at 16 too.
        device.push_back(SDL_FRect{left, top, std::round(exact.x + exact.w) - left,
                                   std::round(exact.y + exact.h) - top});
    }
    state_->SetDrawColour(colour);
    SDL_RenderFillRectsF(state_->renderer, device.data(), static_cast<int>(device.size()));
}

void DrawingBackend::KeepPicture(const void* owner, const Bitmap& picture) {
    state_->FlushBatch();
    if (picture.Empty()) {
        state_->pictures.erase(owner);
        return;
    }
    auto& kept = state_->pictures[owner];
    // A picture of the same size is uploaded into the existing texture; a new texture is made only
    // for the first one, a changed size, or after a failed creation.
    if (!kept.texture || kept.width != picture.Width() || kept.height != picture.Height()) {
        kept.texture.reset(SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, picture.Width(),
                                             picture.Height()));
        kept.width = picture.Width();
        kept.height = picture.Height();
    }
    // If creation failed, the entry stays without a texture: DrawPicture returns false for it and
    // the next KeepPicture tries again.
    if (kept.texture) {
        SDL_UpdateTexture(kept.texture.get(), nullptr, picture.Pixels().data(),
                          picture.Width() * static_cast<int>(sizeof(Bitmap::Pixel)));
    }
}

bool DrawingBackend::DrawPicture(const void* owner, const PixelRect& rect, bool blend) {
    state_->FlushBatch();
    const auto found = state_->pictures.find(owner);
    if (found == state_->pictures.end() || !found->second.texture) {
        return false;
    }
    SDL_Texture* texture = found->second.texture.get();
    // The mode sticks to the texture, so it is set on every draw; the previous one may have asked
    // for the other.
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_FRect device = state_->DeviceRect(fit_, rect);
    SDL_RenderCopyF(state_->renderer, texture, nullptr, &device);
    return true;
}

bool DrawingBackend::DrawImage(const std::filesystem::path& texture, const PixelRect& rect,
                               Colour tint) {
    state_->FlushBatch();
    SDL_Texture* image = state_->textures.Texture(texture);
    if (image == nullptr) {
        return false;
    }
    const SDL_Color sdl = ToSdl(tint);
    // Colour and alpha modulation also stay on the texture between calls, so each draw sets both,
    // even for a plain white tint.
    SDL_SetTextureColorMod(image, sdl.r, sdl.g, sdl.b);
    SDL_SetTextureAlphaMod(image, sdl.a);
    const SDL_FRect device = state_->DeviceRect(fit_, rect);
    SDL_RenderCopyF(state_->renderer, image, nullptr, &device);
    return true;
}

void DrawingBackend::DrawText(std::string_view utf8, const PixelRect& rect, float size,
                              Colour colour, Vec2 align) {
    state_->FlushBatch();
    // Text is rendered at its final device size and then drawn unscaled: size 40 at a scale of 0.5
    // is rendered at 20 pixels.
    const int pixels = static_cast<int>(std::lround(size * fit_.Scale()));
    const auto text = state_->fonts.Render(utf8, pixels);
    if (!text) {
        return;
    }
    // The align value shares out the free space: text 100 wide in a box of 300 at 0.5 starts 100
    // in. Text wider than the box makes that space negative and sticks out, evenly on both sides
    // when centred.
    const SDL_FRect box = state_->DeviceRect(fit_, rect);
    const auto width = static_cast<float>(text->width);
    const auto height = static_cast<float>(text->height);
    // Device y runs down, so "top" (align 1) is the box's own y.
    const SDL_FRect placed{std::round(box.x + (box.w - width) * align.x),
                           std::round(box.y + (box.h - height) * (1.0f - align.y)), width, height};
    const SDL_Color sdl = ToSdl(colour);
    SDL_SetTextureColorMod(text->texture, sdl.r, sdl.g, sdl.b);
    SDL_SetTextureAlphaMod(text->texture, sdl.a);
    SDL_RenderCopyF(state_->renderer, text->texture, nullptr, &placed);
}

float DrawingBackend::TextWidth(std::string_view utf8, float size) {
    // The same rounding as in DrawText, so the measured width is that of the text really drawn; 90
    // device pixels at a scale of 0.5 are returned as 180.
    const int pixels = static_cast<int>(std::lround(size * fit_.Scale()));
    const auto text = state_->fonts.Render(utf8, pixels);
    if (!text || fit_.Scale() <= 0.0f) {
        return 0.0f;
    }
    return static_cast<float>(text->width) / fit_.Scale();
}

void DrawingBackend::SetFontFile(std::filesystem::path fontFile) {
    state_->fonts.SetFontFile(std::move(fontFile));
}

}  // namespace tf
