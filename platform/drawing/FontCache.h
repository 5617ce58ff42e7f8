#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/drawing/SdlHandle.h"

namespace tf {

// The game's font at each pixel size in use, and the text drawn with it so far, white (tinted
// when drawn). A font file that cannot be opened is warned about once, naming it; text is then
// left out.
class FontCache {
public:
    static constexpr const char* DefaultFontFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    FontCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Switches to another font file; forgets everything drawn with the old one.
    void SetFontFile(std::filesystem::path fontFile);

    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The text (UTF-8) at a pixel size, or nullopt for empty text or without a font. Valid until
    // the next call.
    std::optional<Text> Render(std::string_view utf8, int pixelSize);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tf
