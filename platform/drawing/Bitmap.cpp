#include "platform/drawing/Bitmap.h"

#include <cstring>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tf {
namespace {

static_assert(sizeof(Bitmap::Pixel) == 4, "pixels are handed to the image codecs as RGBA bytes");

// Beyond this a "texture" is more likely a broken or hostile file than art.
constexpr int MaxSide = 16384;

}  // namespace

Bitmap::Bitmap(int width, int height) : Bitmap(width, height, Pixel{}) {}

Bitmap::Bitmap(int width, int height, Pixel fill) : width_(width), height_(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("a bitmap needs a width and height of 0 or more");
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Bitmap::Pixel Bitmap::At(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) {
        throw std::out_of_range("pixel outside the bitmap");
    }
    return pixels_[static_cast<std::size_t>(row) * width_ + x];
}

void Bitmap::Set(int x, int row, Pixel pixel) {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) {
        throw std::out_of_range("pixel outside the bitmap");
    }
    pixels_[static_cast<std::size_t>(row) * width_ + x] = pixel;
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& file, std::string& problem) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info(file.string().c_str(), &width, &height, &channels) == 0) {
        problem = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable";
        return std::nullopt;
    }
    if (width > MaxSide || height > MaxSide) {
        problem = "the image is larger than " + std::to_string(MaxSide) + " pixels a side";
        return std::nullopt;
    }
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        problem = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable";
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.pixels_.data(), data, bitmap.pixels_.size() * sizeof(Pixel));
    stbi_image_free(data);
    return bitmap;
}

bool Bitmap::SavePng(const std::filesystem::path& file, std::string& problem) const {
    if (Empty()) {
        problem = "there is no picture to save";
        return false;
    }
    const int written = stbi_write_png(file.string().c_str(), width_, height_, 4, pixels_.data(),
                                       width_ * static_cast<int>(sizeof(Pixel)));
    if (written == 0) {
        problem = "the file cannot be written";
        return false;
    }
    return true;
}

}  // namespace tf
