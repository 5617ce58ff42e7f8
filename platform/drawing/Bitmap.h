#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/Result.h"

namespace tf {

// RGBA pixels, 8 bits a channel, in image order: the top row first.
class Bitmap {
public:
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 255;

        friend bool operator==(const Pixel&, const Pixel&) = default;
    };

    Bitmap() = default;
    // Opaque black, or filled. Throws std::invalid_argument for a negative size.
    Bitmap(int width, int height);
    Bitmap(int width, int height, Pixel fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    // Row 0 is the top row. Throws std::out_of_range outside the bitmap.
    Pixel At(int x, int row) const;
    void Set(int x, int row, Pixel pixel);
    // Rows of Width() pixels, top first.
    const std::vector<Pixel>& Pixels() const { return pixels_; }
    std::vector<Pixel>& Pixels() { return pixels_; }

    // A PNG (or any image stb_image reads) as RGBA, or the reason it cannot be.
    static Result<Bitmap> Load(const std::filesystem::path& file);
    // Writes a PNG, or says why it cannot.
    Result<void> SavePng(const std::filesystem::path& file) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace tf
