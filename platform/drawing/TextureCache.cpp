/*
 * Keeps one entry per file path and builds its plain texture, tiled sheet and strip only when they
 * are asked for. The public calls get the bitmap through Find and make textures through Upload;
 * sheets and strips are also rebuilt when the request no longer matches them. The entry owns what
 * it hands out, and a rebuild frees the old sheet and texture, so returned pointers hold only
 * until a later call replaces them.
 */
#include "platform/drawing/TextureCache.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace tf {

TextureCache::Entry* TextureCache::Find(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto found = entries_.find(key); found != entries_.end()) {
        // An entry without a bitmap marks a file that failed before, so it is not read again.
        return found->second.bitmap ? &found->second : nullptr;
    }
    // The entry goes in before loading, so a failure leaves its mark. A std::map does not move its
    // entries when others are added, which keeps returned pointers valid.
    Entry& entry = entries_[key];
    Result<Bitmap> loaded = Bitmap::Load(file);
    if (!loaded || loaded->Empty()) {
        Log::Warning("texture \"" + key + "\" cannot be read (" + loaded.Message() +
                     "); drawing its plain colour instead");
        return nullptr;
    }
    entry.bitmap = std::move(loaded.Value());
    return &entry;
}

SdlHandle<SDL_Texture> TextureCache::Upload(const Bitmap& bitmap, bool blend) const {
    SdlHandle<SDL_Texture> texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                     SDL_TEXTUREACCESS_STATIC, bitmap.Width(),
                                                     bitmap.Height()));
    if (!texture) {
        Log::Warning(std::string("a texture cannot be made: ") + SDL_GetError());
        return texture;
    }
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels().data(),
                      bitmap.Width() * static_cast<int>(sizeof(Bitmap::Pixel)));
    SDL_SetTextureBlendMode(texture.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return texture;
}

SDL_Texture* TextureCache::Texture(const std::filesystem::path& file) {
    Entry* entry = Find(file);
    if (entry == nullptr) {
        return nullptr;
    }
    if (!entry->texture) {
        // A failed upload leaves the handle empty, and the next call tries again.
        entry->texture = Upload(*entry->bitmap, true);
    }
    return entry->texture.get();
}

TextureCache::Sheet TextureCache::TiledSheetOf(const std::filesystem::path& file, Colour tint,
                                               const TileRange& range) {
    Entry* entry = Find(file);
    if (entry == nullptr) {
        return {};
    }
    // A wider sheet also serves a narrower range, but the tint must match exactly because it is
    // baked into the pixels.
    const bool reusable = entry->sheet && entry->sheetTexture && entry->sheet->Tint() == tint &&
                          entry->sheet->Range().Contains(range);
    if (!reusable) {
        // A sheet of columns 0 to 4 asked for 6 to 8 grows to 0 to 8 and then serves both
        // requests. If the union does not fit, the new range alone replaces the old sheet.
        const TileRange wanted = entry->sheet ? entry->sheet->Range().Union(range) : range;
        const TileRange chosen = TiledSheet::Fits(wanted) ? wanted : range;
        if (!TiledSheet::Fits(chosen)) {
            return {};
        }
        entry->sheet = std::make_unique<TiledSheet>(*entry->bitmap, tint, chosen);
        entry->sheetTexture = Upload(entry->sheet->Pixels(), !entry->sheet->Opaque());
    }
    if (!entry->sheetTexture) {
        return {};
    }
    return Sheet{entry->sheet.get(), entry->sheetTexture.get()};
}

TextureCache::Sheet TextureCache::StripOf(const std::filesystem::path& file, Colour tint,
                                          Vec2 tileSize, int columns) {
    Entry* entry = Find(file);
    const TileRange range{0, 0, columns, 1};
    // TiledSheet would shrink tiles that overrun MaxSide, and they would no longer match tileSize.
    // At 100 columns, 20-pixel tiles take 2000 pixels and pass, while 30-pixel tiles take 3000 and
    // give an empty result.
    if (entry == nullptr || !TiledSheet::Fits(range) ||
        tileSize.x * static_cast<float>(columns) > static_cast<float>(TiledSheet::MaxSide)) {
        return {};
    }
    const TiledSheet* strip = entry->strip.get();
    const bool reusable = strip != nullptr && entry->stripTexture && strip->Tint() == tint &&
                          strip->Range().Contains(range) &&
                          strip->TileWidth() == static_cast<int>(tileSize.x) &&
                          strip->TileHeight() == static_cast<int>(tileSize.y);
    if (!reusable) {
        entry->strip = std::make_unique<TiledSheet>(*entry->bitmap, tint, range, tileSize);
        // Without blending the strip's pixels replace what lies beneath, whatever their alpha.
        entry->stripTexture = Upload(entry->strip->Pixels(), false);
    }
    if (!entry->stripTexture) {
        return {};
    }
    return Sheet{entry->strip.get(), entry->stripTexture.get()};
}

}  // namespace tf
