#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A picture with CPU pixels for painting: RGBA8, row-major, bottom row first, so pixel (x, y)
// starts at byte (x + y * width) * 4 with y growing upwards. Changes reach the screen on
// Apply, which uploads only the rectangle changed since the last upload.
class Texture2D : public Texture {
    ENGINE_OBJECT(Texture2D, Texture, "engine::Texture2D")
public:
    Texture2D() = default;

    // Transparent black pixels; null (and an error in the log) for a size out of range.
    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = "Texture");
    // Null (with the reason in `error` and the log) when the bytes are no valid PNG.
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::uint8_t> png, std::string name,
                                              std::string* error = nullptr);
    // Reads only the PNG's header now (null, as above, when it is not a PNG of a valid size) and
    // decodes its pixels when something first needs them: a drawing, a pixel read or write.
    // Assets load this way, so a catalogue of a hundred pictures costs nothing until shown. A
    // file damaged past its header is logged at that moment and reads as transparent.
    static std::shared_ptr<Texture2D>
    FromPngDeferred(std::vector<std::uint8_t> png, std::string name, std::string* error = nullptr);
    // Whether the pixels are still waiting to be decoded.
    bool IsDecodePending() const;

    // Out-of-range pixels read as transparent black and are not written.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);

    // Whole texture, bottom row first.
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // A block inside the texture, bottom row first; empty when the block is not inside.
    std::vector<Color> GetPixels(const PixelRect& block) const;
    // Sizes must match exactly; false (nothing written) otherwise.
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels32(std::span<const Color32> colors);
    bool SetPixels(const PixelRect& block, std::span<const Color> colors);
    bool SetPixels32(const PixelRect& block, std::span<const Color32> colors);
    void Fill(Color32 color);

    // Raw bytes as described above. The writable view marks the whole texture changed.
    std::span<const std::uint8_t> RawData() const;
    std::span<std::uint8_t> MutableRawData();
    // Exactly width * height * 4 bytes; false otherwise.
    bool LoadRawData(std::span<const std::uint8_t> bytes);

    // Uploads the changed rectangle to the GPU copy (when one exists).
    void Apply();
    // New size with transparent pixels.
    bool Reinitialize(int width, int height);
    // Replaces size and pixels with a PNG's and uploads; false (texture unchanged) on failure.
    bool LoadImage(std::span<const std::uint8_t> png, std::string* error = nullptr);
    std::vector<std::uint8_t> EncodeToPng() const;

    // Copies a rectangle of the active render texture, or else of the screen (both bottom-left
    // origin), into these pixels at (destX, destY); call Apply to upload. Read the screen at
    // the end of a frame (after rendering, before presenting). Parts outside either side are
    // clipped; false when nothing could be read.
    bool ReadPixels(const PixelRect& source, int destX, int destY);
    // Copies a rectangle of a render target (null: the screen) of `device` into these pixels;
    // the part outside the target is left out. False when nothing could be read.
    bool CopyFromTarget(RenderDevice& device, SDL_Texture* target, const PixelRect& source,
                        int destX, int destY);
    // Writes RGBA rows given top row first (as GPU targets give them) at (destX, destY).
    void WriteTopFirstRows(int width, int height, std::span<const std::uint8_t> rgba, int destX,
                           int destY);

    // Frees pixels and GPU copy; the texture then reads as empty.
    void Destroy();

    // What Apply would upload (for tests and statistics).
    PixelRect PendingRect() const { return m_pending; }

    SDL_Texture* GpuTexture(RenderDevice& device) override;

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * m_width + x) * 4;
    }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    bool BlockInside(const PixelRect& block) const;
    void MarkChanged(const PixelRect& block);
    void Upload(SDL_Texture* gpu, const PixelRect& block) const;

    // Decodes a deferred PNG into m_pixels, once; every use of the pixels calls it first.
    void DecodeDeferred() const;
    void DropDeferred();

    mutable std::vector<std::uint8_t> m_pixels;
    // The PNG of a deferred load until its pixels are decoded.
    mutable std::shared_ptr<const std::vector<std::uint8_t>> m_deferredPng;
    mutable std::atomic<bool> m_decodePending{false};
    PixelRect m_pending;
};

} // namespace engine
