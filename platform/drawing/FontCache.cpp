/*
 * Keeps two caches, open fonts by pixel size and finished textures by size and text. Render
 * answers from the textures when it can; otherwise Make gets the font, draws the text to a surface
 * and uploads that as a texture. The cache owns the textures and callers get bare pointers, so
 * dropping the set leaves earlier results dangling.
 */
#include "platform/drawing/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace tf {
namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

// Labels change seldom; past this many different texts the whole set is drawn afresh.
constexpr std::size_t MaxTexts = 256;
constexpr int MaxPixelSize = 512;

}  // namespace

struct FontCache::State {
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path fontFile;
    bool ttfStarted = false;
    bool warned = false;
    std::map<int, FontHandle> fonts;
    std::map<std::pair<int, std::string>, Text> texts;

    // The textures belong to the SDL renderer, so the renderer has to outlive the cache.
    ~State() { ForgetTexts(); }

    void ForgetTexts() {
        for (auto& entry : texts) {
            SDL_DestroyTexture(entry.second.texture);
        }
        texts.clear();
    }

    void Warn(const std::string& problem) {
        if (!warned) {
            Log::Warning("font \"" + fontFile.string() + "\" cannot be opened (" + problem +
                         "); text is left out");
            warned = true;
        }
    }

    TTF_Font* Font(int pixelSize) {
        if (auto found = fonts.find(pixelSize); found != fonts.end()) {
            return found->second.get();
        }
        // One failed open blocks every size not yet open until SetFontFile clears the flag; sizes
        // already open are still served above.
        if (!ttfStarted || warned) {
            Warn(ttfStarted ? "it failed before" : "the font library did not start");
            return nullptr;
        }
        FontHandle font(TTF_OpenFont(fontFile.string().c_str(), pixelSize));
        if (!font) {
            Warn(TTF_GetError());
            return nullptr;
        }
        return fonts.emplace(pixelSize, std::move(font)).first->second.get();
    }

    std::optional<Text> Make(const std::string& text, int pixelSize) {
        TTF_Font* font = Font(pixelSize);
        if (font == nullptr) {
            return std::nullopt;
        }
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) {
            return std::nullopt;
        }
        Text made{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
        // The texture has its own copy of the pixels, so the surface is freed whether or not the
        // upload worked.
        SDL_FreeSurface(surface);
        if (made.texture == nullptr) {
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        return made;
    }
};

FontCache::FontCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : state_(std::make_unique<State>()) {
    state_->renderer = renderer;
    state_->fontFile = std::move(fontFile);
    state_->ttfStarted = TTF_Init() == 0;
}

FontCache::~FontCache() {
    // Remembered before the state goes, because the fonts must be closed before TTF_Quit, which
    // may only answer a TTF_Init that succeeded.
    const bool started = state_->ttfStarted;
    state_.reset();
    if (started) {
        TTF_Quit();
    }
}

void FontCache::SetFontFile(std::filesystem::path fontFile) {
    state_->ForgetTexts();
    state_->fonts.clear();
    state_->fontFile = std::move(fontFile);
    // Lets the new file be tried, and warned about, afresh.
    state_->warned = false;
}

std::optional<FontCache::Text> FontCache::Render(std::string_view utf8, int pixelSize) {
    if (utf8.empty() || pixelSize <= 0) {
        return std::nullopt;
    }
    // Clamped before the key is made, so sizes 600 and 900 share the entry for 512.
    pixelSize = std::min(pixelSize, MaxPixelSize);
    auto key = std::make_pair(pixelSize, std::string(utf8));
    if (auto found = state_->texts.find(key); found != state_->texts.end()) {
        return found->second;
    }
    if (state_->texts.size() >= MaxTexts) {
        state_->ForgetTexts();
    }
    auto made = state_->Make(key.second, pixelSize);
    // Failures are not stored, so the same text is tried again on the next call.
    if (made) {
        state_->texts.emplace(std::move(key), *made);
    }
    return made;
}

}  // namespace tf
