#pragma once

#include "engine/core/Asset.h"

#include <cstdint>

struct SDL_Texture;

namespace engine {

class RenderDevice;

enum class FilterMode { Point, Bilinear };
ENGINE_ENUM(FilterMode, Point, Bilinear)

// Something that can be drawn from: a texture with CPU pixels (Texture2D) or a render target
// (RenderTexture). Its GPU copy lives on one render device and is made again on another.
class Texture : public Asset {
    ENGINE_OBJECT(Texture, Asset, "engine::Texture")
public:
    // Each side is at most this many pixels, and a texture at most kMaxPixels pixels.
    static constexpr int kMaxSize = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    Texture() = default;
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static bool IsValidSize(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter);
    bool IsDestroyed() const { return m_destroyed; }

    // The GPU texture on `device`, made or brought up to date as needed; null when there is none.
    // GPU copies keep SDL's row order, top row first.
    virtual SDL_Texture* GpuTexture(RenderDevice& device) = 0;

protected:
    // The GPU texture when it was made on `device`, else null.
    SDL_Texture* LiveGpu(const RenderDevice& device) const;
    // Makes and keeps a GPU texture of this size (SDL_TEXTUREACCESS_*); null, logged, on failure.
    SDL_Texture* MakeGpu(RenderDevice& device, int access);
    void ReleaseGpu();

    int m_width = 0;
    int m_height = 0;
    bool m_destroyed = false;

private:
    SDL_Texture* m_gpu = nullptr;
    std::uint64_t m_gpuSerial = 0;
    FilterMode m_filter = FilterMode::Bilinear;
};

} // namespace engine
