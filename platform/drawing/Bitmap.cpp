/*
 * Holds a picture as one block of four-byte pixels, row after row, and moves it between memory and
 * image files through the stb libraries. Load checks the size before decoding; SavePng encodes in
 * memory before it writes the file. Unreadable images and failed writes come back as a Problem,
 * while bad sizes and coordinates throw. The two IMPLEMENTATION macros compile the stb code into
 * this source file, so defining them in a second one would clash at link time.
 */
#include "platform/drawing/Bitmap.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/files/FileWriteError.h"
#include "platform/files/WholeFile.h"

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

// The encoder hands the PNG over in pieces; they are collected and written as one file.
void Collect(void* context, void* data, int size) {
    // `context` is the string SavePng passes in. The length is given explicitly because PNG data
    // contains zero bytes.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// What stb_image says about the file it could not read.
Problem Unreadable() {
    // stb keeps only the latest failure, so this has to be called before any other stb call.
    return Problem{.message =
                       stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable"};
}

}  // namespace

Bitmap::Bitmap(int width, int height) : Bitmap(width, height, Pixel{}) {}

Bitmap::Bitmap(int width, int height, Pixel fill) : width_(width), height_(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("a bitmap needs a width and height of 0 or more");
    }
    // Both sides are widened before multiplying, since 50000 by 50000 would overflow an int.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

Bitmap::Pixel Bitmap::At(int x, int row) const {
    // Each coordinate is checked by itself: in a bitmap 4 wide, x = 4 in row 0 would otherwise
    // reach the first pixel of row 1.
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

Result<Bitmap> Bitmap::Load(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // This reads only the header, so an oversized image is refused before its pixels are decoded.
    if (stbi_info(file.string().c_str(), &width, &height, &channels) == 0) {
        return Unreadable();
    }
    if (width > MaxSide || height > MaxSide) {
        return Problem{.message = "the image is larger than " + std::to_string(MaxSide) +
                                  " pixels a side"};
    }
    // The final 4 asks for RGBA whatever the file holds, which makes the copy below fit;
    // `channels` still receives the file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        return Unreadable();
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.pixels_.data(), data, bitmap.pixels_.size() * sizeof(Pixel));
    stbi_image_free(data);
    return bitmap;
}

Result<void> Bitmap::SavePng(const std::filesystem::path& file) const {
    if (Empty()) {
        return Problem{.message = "there is no picture to save"};
    }
    std::string png;
    // The last argument is the row stride in bytes: 400 for a picture 100 pixels wide.
    const int encoded = stbi_write_png_to_func(&Collect, &png, width_, height_, 4, pixels_.data(),
                                               width_ * static_cast<int>(sizeof(Pixel)));
    if (encoded == 0) {
        return Problem{.message = "the picture cannot be encoded as PNG"};
    }
    try {
        // Encoding is complete by now, so an encoder failure leaves an existing file untouched.
        WholeFile::Write(file, png);
    } catch (const FileWriteError& error) {
        return Problem{.message = "cannot be written: " + error.Why()};
    }
    return {};
}

}  // namespace tf
