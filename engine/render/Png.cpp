#include "engine/render/Png.h"

#include "engine/render/Texture.h"

#include <png.h>

#include <fmt/format.h>

#include <cstring>

namespace engine {

namespace {

// Frees the reader's state on every path out.
class PngImageGuard {
public:
    explicit PngImageGuard(png_image& image) : m_image(image) {}
    ~PngImageGuard() { png_image_free(&m_image); }
    PngImageGuard(const PngImageGuard&) = delete;
    PngImageGuard& operator=(const PngImageGuard&) = delete;

private:
    png_image& m_image;
};

} // namespace

bool Png::Decode(std::span<const std::uint8_t> bytes, PngImage& out, std::string& error,
                 int maxWidth, int maxHeight) {
    const int widthLimit = maxWidth > 0 ? maxWidth : Texture::kMaxSize;
    const int heightLimit = maxHeight > 0 ? maxHeight : Texture::kMaxSize;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    PngImageGuard guard(image);
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = fmt::format("bad PNG: {}", image.message);
        return false;
    }
    const auto width = static_cast<std::int64_t>(image.width);
    const auto height = static_cast<std::int64_t>(image.height);
    if (width <= 0 || height <= 0 || width > widthLimit || height > heightLimit ||
        width * height > Texture::kMaxPixels) {
        error = fmt::format("PNG size {}x{} is over the limit of {}x{}", width, height, widthLimit,
                            heightLimit);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A negative stride stores the bottom row first.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        error = fmt::format("bad PNG: {}", image.message);
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels = std::move(pixels);
    return true;
}

std::vector<std::uint8_t> Png::Encode(int width, int height,
                                      std::span<const std::uint8_t> rgbaBottomFirst) {
    if (width <= 0 || height <= 0 ||
        rgbaBottomFirst.size() != static_cast<std::size_t>(width) * height * 4) {
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    PngImageGuard guard(image);
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgbaBottomFirst.data(), stride,
                                   nullptr)) {
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgbaBottomFirst.data(), stride,
                                   nullptr)) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

} // namespace engine
