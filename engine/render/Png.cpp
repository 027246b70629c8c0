#include "engine/render/Png.h"

#include "engine/render/Texture.h"

#include <png.h>

#include <fmt/format.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// Frees the writer's state on every path out.
class PngImageGuard {
public:
    explicit PngImageGuard(png_image& image) : m_image(image) {}
    ~PngImageGuard() { png_image_free(&m_image); }
    PngImageGuard(const PngImageGuard&) = delete;
    PngImageGuard& operator=(const PngImageGuard&) = delete;

private:
    png_image& m_image;
};

// Everything libpng's callbacks and the guarded read touch. It lives outside the function that
// calls setjmp, so a longjmp out of libpng leaves no object of ours half-changed.
struct ReadState {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    int widthLimit = 0;
    int heightLimit = 0;
    std::string error;
    PngImage image;
    std::vector<png_bytep> rows;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > state->bytes.size() - state->position) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, state->bytes.data() + state->position, length);
    state->position += length;
}

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    if (state->error.empty()) {
        state->error = fmt::format("bad PNG: {}", message != nullptr ? message : "unreadable");
    }
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Frees the reader's state on every path out.
class ReadGuard {
public:
    ReadGuard(png_structp& png, png_infop& info) : m_png(png), m_info(info) {}
    ~ReadGuard() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

private:
    png_structp& m_png;
    png_infop& m_info;
};

// Reads every pixel as RGBA8 without any gamma change, as the file stores it: 16-bit samples
// are scaled to 8 bits, palettes, grey and transparency chunks expanded, interlaced files
// put together from all their passes. The full reader, not the simplified one: that one takes
// 16-bit files without colour chunks as linear light and brightens them, and puts interlaced
// 16-bit files together wrongly.
// With `headerOnly` it stops after the header (chunks up to the first image data, checksums
// checked) and answers only the size.
bool ReadImage(png_structp png, png_infop info, ReadState& state, bool headerOnly) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > static_cast<png_uint_32>(state.widthLimit) ||
        height > static_cast<png_uint_32>(state.heightLimit) ||
        static_cast<std::int64_t>(width) * height > Texture::kMaxPixels) {
        state.error = fmt::format("PNG size {}x{} is over the limit of {}x{}", width, height,
                                  state.widthLimit, state.heightLimit);
        return false;
    }
    if (headerOnly) {
        state.image.width = static_cast<int>(width);
        state.image.height = static_cast<int>(height);
        return true;
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (png_get_rowbytes(png, info) != stride) {
        state.error = "bad PNG: unsupported pixel layout";
        return false;
    }
    state.image.width = static_cast<int>(width);
    state.image.height = static_cast<int>(height);
    state.image.pixels.resize(stride * height);
    state.rows.resize(height);
    // Bottom row first.
    for (png_uint_32 y = 0; y < height; ++y) {
        state.rows[y] = state.image.pixels.data() + (height - 1 - y) * stride;
    }
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

namespace {

bool Read(std::span<const std::uint8_t> bytes, ReadState& state, bool headerOnly,
          std::string& error) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    state.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    ReadGuard guard(png, info);
    if (info == nullptr) {
        error = "bad PNG: out of memory";
        return false;
    }
    png_set_read_fn(png, &state, ReadBytes);
    if (!ReadImage(png, info, state, headerOnly)) {
        error = state.error.empty() ? "bad PNG: unreadable" : state.error;
        return false;
    }
    return true;
}

} // namespace

bool Png::Decode(std::span<const std::uint8_t> bytes, PngImage& out, std::string& error,
                 int maxWidth, int maxHeight) {
    ReadState state;
    state.widthLimit = maxWidth > 0 ? maxWidth : Texture::kMaxSize;
    state.heightLimit = maxHeight > 0 ? maxHeight : Texture::kMaxSize;
    if (!Read(bytes, state, false, error)) {
        return false;
    }
    out = std::move(state.image);
    return true;
}

bool Png::ReadSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                   std::string& error) {
    ReadState state;
    state.widthLimit = Texture::kMaxSize;
    state.heightLimit = Texture::kMaxSize;
    if (!Read(bytes, state, true, error)) {
        return false;
    }
    width = state.image.width;
    height = state.image.height;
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
