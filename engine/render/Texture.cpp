/*
 * Manages the GPU copy behind a texture. MakeGpu stores the SDL texture with the serial of the
 * device that made it, and LiveGpu returns it only for a device with that serial, so a handle left
 * from an earlier device is never used. The filter is kept on the CPU side and applied to each new
 * copy.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

void ApplyFilter(SDL_Texture* texture, FilterMode filter) {
    SDL_SetTextureScaleMode(texture, filter == FilterMode::Point ? SDL_ScaleModeNearest
                                                                 : SDL_ScaleModeLinear);
}

} // namespace

Texture::~Texture() {
    ReleaseGpu();
}

bool Texture::IsValidSize(int width, int height) {
    // The area limit is tighter than the side limit: 8192x2048 just fits, while 8192x4096 is
    // refused.
    return width > 0 && height > 0 && width <= kMaxSize && height <= kMaxSize &&
           std::int64_t{width} * height <= kMaxPixels;
}

void Texture::SetFilter(FilterMode filter) {
    m_filter = filter;
    // Updates an existing copy at once; otherwise MakeGpu applies the stored filter later.
    if (RenderDevice* device = RenderDevice::Current()) {
        if (SDL_Texture* gpu = LiveGpu(*device)) {
            ApplyFilter(gpu, filter);
        }
    }
}

SDL_Texture* Texture::LiveGpu(const RenderDevice& device) const {
    return (m_gpu && m_gpuSerial == device.Serial()) ? m_gpu : nullptr;
}

SDL_Texture* Texture::MakeGpu(RenderDevice& device, int access) {
    // Frees the old copy first, so a failure below leaves the texture with none.
    ReleaseGpu();
    SDL_Texture* texture =
        SDL_CreateTexture(device.Sdl(), SDL_PIXELFORMAT_RGBA32, access, m_width, m_height);
    if (!texture) {
        Log::ErrorF("[Render] cannot make a GPU texture for '{}' ({}x{}): {}", Name(), m_width,
                    m_height, SDL_GetError());
        return nullptr;
    }
    m_gpu = texture;
    m_gpuSerial = device.Serial();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ApplyFilter(texture, m_filter);
    return texture;
}

void Texture::ReleaseGpu() {
    // A texture of a device that is gone was freed with its renderer.
    if (m_gpu) {
        RenderDevice* device = RenderDevice::Current();
        if (device && device->Serial() == m_gpuSerial) {
            SDL_DestroyTexture(m_gpu);
        }
    }
    // Reset even when nothing was destroyed, so a stale handle is dropped and a second call does
    // nothing.
    m_gpu = nullptr;
    m_gpuSerial = 0;
}

} // namespace engine
