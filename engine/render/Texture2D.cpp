/*
 * Keeps a picture's pixels in CPU memory and copies them to an SDL texture when it is drawn or
 * applied. Paint calls change the CPU bytes and widen one pending rectangle; Apply sends that
 * rectangle to an existing GPU copy, while GpuTexture builds a missing copy from the whole
 * picture. A deferred PNG leaves the bytes unfilled at first, so pixel readers and writers decode
 * it before touching them. Calls that replace the whole picture drop the waiting PNG and the GPU
 * copy instead.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    if (!IsValidSize(width, height)) {
        Log::ErrorF("[Render] texture size {}x{} is out of range", width, height);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(std::move(name));
    // The same size test has already passed above, so the result of this call needs no check.
    texture->Reinitialize(width, height);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::span<const std::uint8_t> png, std::string name,
                                              std::string* error) {
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(std::move(name));
    std::string message;
    // LoadImage hands the reason back without logging it, so a local string receives it and the
    // log gets it even when the caller passed no `error`.
    if (!texture->LoadImage(png, &message)) {
        Log::ErrorF("[Render] texture '{}': {}", texture->Name(), message);
        if (error) {
            *error = message;
        }
        return nullptr;
    }
    return texture;
}

// Until the decode runs, the texture has its final size but an empty m_pixels: bounds checks
// already work, while indexing the bytes does not.
std::shared_ptr<Texture2D> Texture2D::FromPngDeferred(std::vector<std::uint8_t> png,
                                                      std::string name, std::string* error) {
    auto texture = std::make_shared<Texture2D>();
    texture->SetName(std::move(name));
    int width = 0;
    int height = 0;
    std::string message;
    if (!Png::ReadSize(png, width, height, message)) {
        Log::ErrorF("[Render] texture '{}': {}", texture->Name(), message);
        if (error) {
            *error = message;
        }
        return nullptr;
    }
    texture->m_width = width;
    texture->m_height = height;
    texture->m_deferredPng = std::make_shared<const std::vector<std::uint8_t>>(std::move(png));
    // Set last, with release order, so a thread that sees the flag through an acquire load also
    // sees the size and PNG bytes stored before it.
    texture->m_decodePending.store(true, std::memory_order_release);
    return texture;
}

bool Texture2D::IsDecodePending() const {
    return m_decodePending.load(std::memory_order_acquire);
}

// A double-checked lock: the first test keeps the usual case, nothing waiting, free of the mutex.
// It is const because readers call it, which is why the members it changes are mutable.
void Texture2D::DecodeDeferred() const {
    if (!m_decodePending.load(std::memory_order_acquire)) {
        return;
    }
    // Textures are shared between threads (loads on workers, drawing on the main thread).
    static std::mutex decoding;
    std::lock_guard lock(decoding);
    // Another thread may have finished the decode while this one waited. Relaxed order is enough
    // because the mutex already orders the two; without this test the reset m_deferredPng would be
    // dereferenced.
    if (!m_decodePending.load(std::memory_order_relaxed)) {
        return;
    }
    PngImage image;
    std::string message;
    // Offset works from the header's size, so pixels of another size are refused. The fallback
    // allocates the full width * height * 4 bytes, so later indexing still fits.
    if (Png::Decode(*m_deferredPng, image, message) && image.width == m_width &&
        image.height == m_height) {
        m_pixels = std::move(image.pixels);
    } else {
        Log::ErrorF("[Render] texture '{}': {}; it is drawn transparent", Name(),
                    message.empty() ? "the pixels do not match the header's size" : message);
        m_pixels.assign(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    }
    m_deferredPng.reset();
    // Cleared only once the pixels are in place, since a thread that reads false at the first test
    // uses m_pixels without taking the lock.
    m_decodePending.store(false, std::memory_order_release);
}

// Needed before the pixels are replaced or freed: a PNG left waiting would be decoded at the next
// access and overwrite what was put there.
void Texture2D::DropDeferred() {
    m_deferredPng.reset();
    m_decodePending.store(false, std::memory_order_release);
}

std::span<const std::uint8_t> Texture2D::RawData() const {
    DecodeDeferred();
    return m_pixels;
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    DecodeDeferred();
    if (!InBounds(x, y)) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = &m_pixels[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    SetPixel32(x, y, Color32::FromColor(color));
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Even a single write needs the decode first, because a later one would replace m_pixels and
    // lose the new colour.
    DecodeDeferred();
    if (!InBounds(x, y)) {
        return;
    }
    std::uint8_t* p = &m_pixels[Offset(x, y)];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
    MarkChanged({x, y, 1, 1});
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels({0, 0, m_width, m_height});
}

std::vector<Color32> Texture2D::GetPixels32() const {
    DecodeDeferred();
    std::vector<Color32> colors(static_cast<std::size_t>(m_width) * m_height);
    if (!colors.empty()) {
        // A straight byte copy, which relies on Color32 being four bytes in r, g, b, a order. The
        // test above keeps an empty texture's pointers away from memcpy.
        std::memcpy(colors.data(), m_pixels.data(), m_pixels.size());
    }
    return colors;
}

std::vector<Color> Texture2D::GetPixels(const PixelRect& block) const {
    DecodeDeferred();
    std::vector<Color> colors;
    if (!BlockInside(block)) {
        return colors;
    }
    colors.reserve(static_cast<std::size_t>(block.width) * block.height);
    for (int y = block.y; y < block.YMax(); ++y) {
        for (int x = block.x; x < block.XMax(); ++x) {
            colors.push_back(GetPixel(x, y));
        }
    }
    return colors;
}

bool Texture2D::SetPixels(std::span<const Color> colors) {
    return SetPixels({0, 0, m_width, m_height}, colors);
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    return SetPixels32({0, 0, m_width, m_height}, colors);
}

bool Texture2D::SetPixels(const PixelRect& block, std::span<const Color> colors) {
    DecodeDeferred();
    // Checked in full before the first write, so a refusal leaves the pixels and the pending
    // rectangle as they were. A 4x3 block needs exactly 12 colours.
    if (!BlockInside(block) ||
        colors.size() != static_cast<std::size_t>(block.width) * block.height) {
        Log::ErrorF("[Render] SetPixels on '{}': {} colours do not fill {}x{} at ({}, {})", Name(),
                    colors.size(), block.width, block.height, block.x, block.y);
        return false;
    }
    std::size_t i = 0;
    for (int y = block.y; y < block.YMax(); ++y) {
        // The position is worked out again for each row, because rows of a narrow block are not
        // adjacent in the buffer, while i runs through `colors` without gaps.
        std::uint8_t* p = &m_pixels[Offset(block.x, y)];
        for (int x = 0; x < block.width; ++x, ++i, p += 4) {
            const Color32 c = Color32::FromColor(colors[i]);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    MarkChanged(block);
    return true;
}

bool Texture2D::SetPixels32(const PixelRect& block, std::span<const Color32> colors) {
    DecodeDeferred();
    if (!BlockInside(block) ||
        colors.size() != static_cast<std::size_t>(block.width) * block.height) {
        Log::ErrorF("[Render] SetPixels32 on '{}': {} colours do not fill {}x{} at ({}, {})",
                    Name(), colors.size(), block.width, block.height, block.x, block.y);
        return false;
    }
    for (int row = 0; row < block.height; ++row) {
        // Rows are packed in `colors` but m_width pixels apart in the texture, so each is copied
        // by itself. For a block 3 wide, row 2 starts at colour 6.
        std::memcpy(&m_pixels[Offset(block.x, block.y + row)],
                    colors.data() + static_cast<std::size_t>(row) * block.width,
                    static_cast<std::size_t>(block.width) * 4);
    }
    MarkChanged(block);
    return true;
}

void Texture2D::Fill(Color32 color) {
    DecodeDeferred();
    for (std::size_t i = 0; i + 3 < m_pixels.size(); i += 4) {
        m_pixels[i] = color.r;
        m_pixels[i + 1] = color.g;
        m_pixels[i + 2] = color.b;
        m_pixels[i + 3] = color.a;
    }
    MarkChanged({0, 0, m_width, m_height});
}

// The marking happens before the caller writes, so writes through a kept span after an Apply are
// not marked again. The span stays usable only until Reinitialize, LoadImage or Destroy changes
// the buffer.
std::span<std::uint8_t> Texture2D::MutableRawData() {
    DecodeDeferred();
    MarkChanged({0, 0, m_width, m_height});
    return m_pixels;
}

bool Texture2D::LoadRawData(std::span<const std::uint8_t> bytes) {
    DecodeDeferred();
    if (bytes.size() != m_pixels.size()) {
        Log::ErrorF("[Render] LoadRawData on '{}': {} bytes for a {}x{} texture (needs {})", Name(),
                    bytes.size(), m_width, m_height, m_pixels.size());
        return false;
    }
    if (!bytes.empty()) {
        std::memcpy(m_pixels.data(), bytes.data(), bytes.size());
    }
    MarkChanged({0, 0, m_width, m_height});
    return true;
}

void Texture2D::Apply() {
    if (m_pending.Empty()) {
        return;
    }
    if (RenderDevice* device = RenderDevice::Current()) {
        // Only a copy that already lives on this device is updated; none is created here.
        if (SDL_Texture* gpu = LiveGpu(*device)) {
            Upload(gpu, m_pending);
        }
    }
    // Without a GPU copy the first draw uploads everything.
    m_pending = {};
}

// A refused size returns before anything changes. Otherwise the old GPU copy goes, since its size
// may no longer fit, and clearing m_destroyed brings a destroyed texture back into use.
bool Texture2D::Reinitialize(int width, int height) {
    if (!IsValidSize(width, height)) {
        Log::ErrorF("[Render] texture '{}': size {}x{} is out of range", Name(), width, height);
        return false;
    }
    DropDeferred();
    ReleaseGpu();
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    m_pending = {};
    m_destroyed = false;
    return true;
}

// Decoding into a local image first is what leaves the texture unchanged on failure. The new
// pixels reach the GPU at the next GpuTexture call, which then builds a fresh copy.
bool Texture2D::LoadImage(std::span<const std::uint8_t> png, std::string* error) {
    PngImage image;
    std::string message;
    if (!Png::Decode(png, image, message)) {
        if (error) {
            *error = message;
        }
        return false;
    }
    DropDeferred();
    ReleaseGpu();
    m_width = image.width;
    m_height = image.height;
    m_pixels = std::move(image.pixels);
    m_pending = {};
    m_destroyed = false;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPng() const {
    DecodeDeferred();
    return Png::Encode(m_width, m_height, m_pixels);
}

bool Texture2D::ReadPixels(const PixelRect& source, int destX, int destY) {
    if (auto active = RenderTexture::Active()) {
        return active->ReadPixels(source, *this, destX, destY);
    }
    RenderModule* module = RenderModule::Current();
    if (!module) {
        Log::Error("[Render] ReadPixels: there is no screen to read");
        return false;
    }
    return module->ReadScreenPixels(source, *this, destX, destY);
}

bool Texture2D::CopyFromTarget(RenderDevice& device, SDL_Texture* target, const PixelRect& source,
                               int destX, int destY) {
    SDL_Texture* previous = device.Target();
    if (!device.SetTarget(target)) {
        return false;
    }
    // The target's size is asked for only after SetTarget, so it describes the target being read
    // and not the previous one.
    const PixelRect inside =
        PixelRect::Intersect(source, {0, 0, device.TargetWidth(), device.TargetHeight()});
    std::vector<std::uint8_t> rows;
    bool read = false;
    if (source.Empty() || inside.Empty()) {
        Log::ErrorF("[Render] ReadPixels: rectangle {}x{} at ({}, {}) is off the {}x{} {}",
                    source.width, source.height, source.x, source.y, device.TargetWidth(),
                    device.TargetHeight(), target ? "render texture" : "screen");
    } else {
        read = device.ReadPixels(inside, rows);
    }
    // The previous target is put back whether or not the read worked, so later drawing does not
    // land in the one just read.
    device.SetTarget(previous);
    if (read) {
        // Clipping at the left or bottom moves the destination by the same amount. With source.x =
        // -3 and destX = 10, reading starts at 0 and writing at 13.
        WriteTopFirstRows(inside.width, inside.height, rows, destX + (inside.x - source.x),
                          destY + (inside.y - source.y));
    }
    return read;
}

void Texture2D::WriteTopFirstRows(int width, int height, std::span<const std::uint8_t> rgba,
                                  int destX, int destY) {
    DecodeDeferred();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        return;
    }
    const PixelRect target =
        PixelRect::Intersect({destX, destY, width, height}, {0, 0, m_width, m_height});
    if (target.Empty()) {
        return;
    }
    for (int y = target.y; y < target.YMax(); ++y) {
        // Turns the rows over while copying. With height 4 and destY 10, y = 10 takes row 3, the
        // last one given, and y = 13 takes row 0.
        const int sourceRow = height - 1 - (y - destY);
        const std::uint8_t* from =
            rgba.data() + (static_cast<std::size_t>(sourceRow) * width + (target.x - destX)) * 4;
        std::memcpy(&m_pixels[Offset(target.x, y)], from,
                    static_cast<std::size_t>(target.width) * 4);
    }
    MarkChanged(target);
}

void Texture2D::Destroy() {
    DropDeferred();
    ReleaseGpu();
    m_pixels.clear();
    // Clearing alone would keep the capacity; this asks for the memory itself to be given back.
    m_pixels.shrink_to_fit();
    m_width = 0;
    m_height = 0;
    m_pending = {};
    m_destroyed = true;
}

// A live copy is returned as it stands, so painting not yet applied stays invisible. A new copy
// takes all pixels, including unapplied changes, which is why the pending rectangle is then
// cleared.
SDL_Texture* Texture2D::GpuTexture(RenderDevice& device) {
    DecodeDeferred();
    if (m_pixels.empty()) {
        return nullptr;
    }
    if (SDL_Texture* live = LiveGpu(device)) {
        return live;
    }
    SDL_Texture* gpu = MakeGpu(device, SDL_TEXTUREACCESS_STATIC);
    if (!gpu) {
        return nullptr;
    }
    Upload(gpu, {0, 0, m_width, m_height});
    m_pending = {};
    return gpu;
}

// An empty block counts as not inside, so block reads come back empty and block writes fail for
// it, as they do on a destroyed texture.
bool Texture2D::BlockInside(const PixelRect& block) const {
    return !block.Empty() && block.x >= 0 && block.y >= 0 && block.XMax() <= m_width &&
           block.YMax() <= m_height;
}

// One rectangle covers all changes: single pixels at (2, 3) and (5, 1) leave 4x3 at (2, 1)
// pending, so distant small edits can upload much that did not change.
void Texture2D::MarkChanged(const PixelRect& block) {
    m_pending = PixelRect::Union(m_pending, block);
}

void Texture2D::Upload(SDL_Texture* gpu, const PixelRect& block) const {
    // The GPU copy runs top row first like SDL's targets, so drawing never mirrors a picture
    // vertically: SDL's software renderer mishandles mirrored rectangles reaching far off the
    // target.
    // Uploads happen on the main thread only, so one buffer serves every texture.
    static std::vector<std::uint8_t> rows;
    const std::size_t rowBytes = static_cast<std::size_t>(block.width) * 4;
    rows.resize(rowBytes * static_cast<std::size_t>(block.height));
    for (int row = 0; row < block.height; ++row) {
        const int y = block.YMax() - 1 - row;
        std::memcpy(&rows[rowBytes * static_cast<std::size_t>(row)], &m_pixels[Offset(block.x, y)],
                    rowBytes);
    }
    // Gives the block's place counted from the top. In a texture 8 high, a block at y = 1 with
    // height 3 sends rows 3, 2, 1 to GPU rows 4, 5, 6.
    const SDL_Rect rect{block.x, m_height - block.YMax(), block.width, block.height};
    if (SDL_UpdateTexture(gpu, &rect, rows.data(), static_cast<int>(rowBytes)) != 0) {
        Log::ErrorF("[Render] uploading '{}' failed: {}", Name(), SDL_GetError());
    }
}

} // namespace engine
