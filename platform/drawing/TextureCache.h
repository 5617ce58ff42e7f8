#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/SdlHandle.h"
#include "platform/drawing/TiledSheet.h"

namespace tf {

// The textures of one drawing backend, each file read once. A file that cannot be read is
// remembered as failed and warned about once, naming it; callers then draw the plain colour.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The file as a texture to stretch (UI images), or nullptr.
    SDL_Texture* Texture(const std::filesystem::path& file);

    // A tinted sheet of the file covering at least `range`, or nullptr (unreadable file, or a
    // range too large to lay out). Grows to the union of the ranges asked for, so meshes that
    // share a texture do not rebuild it in turn.
    struct Sheet {
        const TiledSheet* sheet = nullptr;
        SDL_Texture* texture = nullptr;
    };
    Sheet TiledSheetOf(const std::filesystem::path& file, Colour tint, const TileRange& range);

    // A tinted strip of the file one tile high and `columns` tiles wide, each tile `tileSize`
    // pixels, for drawing row by row; empty when the file cannot be read or the strip would be
    // too large.
    Sheet StripOf(const std::filesystem::path& file, Colour tint, Vec2 tileSize, int columns);

private:
    struct Entry {
        std::optional<Bitmap> bitmap;
        SdlHandle<SDL_Texture> texture;
        std::unique_ptr<TiledSheet> sheet;
        SdlHandle<SDL_Texture> sheetTexture;
        std::unique_ptr<TiledSheet> strip;
        SdlHandle<SDL_Texture> stripTexture;
    };

    Entry* Find(const std::filesystem::path& file);
    SdlHandle<SDL_Texture> Upload(const Bitmap& bitmap, bool blend) const;

    SDL_Renderer* renderer_;
    std::map<std::string, Entry> entries_;
};

}  // namespace tf
