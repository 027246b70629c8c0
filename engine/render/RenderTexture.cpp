/*
 * Makes off-screen targets whose GPU side appears lazily: Create records only the name, size and
 * depth bits, and GpuTexture makes the SDL target when first asked, or again after Release or on
 * another device. ReadPixels takes that same path. The active target is held by the current
 * RenderModule, so SetActive and Active merely forward to it.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits,
                                                     std::string name) {
    if (!IsValidSize(width, height)) {
        Log::ErrorF("[Render] render texture size {}x{} is out of range", width, height);
        return nullptr;
    }
    auto target = std::make_shared<RenderTexture>();
    target->SetName(std::move(name));
    target->m_width = width;
    target->m_height = height;
    target->m_depthBits = depthBits;
    return target;
}

void RenderTexture::Release() {
    ReleaseGpu();
}

// Only looks for a live GPU target and never makes one, unlike GpuTexture.
bool RenderTexture::IsCreated() const {
    RenderDevice* device = RenderDevice::Current();
    return device && LiveGpu(*device) != nullptr;
}

SDL_Texture* RenderTexture::GpuTexture(RenderDevice& device) {
    if (m_width <= 0 || m_height <= 0) {
        return nullptr;
    }
    if (SDL_Texture* live = LiveGpu(device)) {
        return live;
    }
    SDL_Texture* gpu = MakeGpu(device, SDL_TEXTUREACCESS_TARGET);
    if (!gpu) {
        return nullptr;
    }
    // A fresh SDL target has undefined contents, so it is cleared once here. The previous target
    // is put back so that a caller in the middle of drawing keeps its own.
    SDL_Texture* previous = device.Target();
    if (device.SetTarget(gpu)) {
        device.Clear(Color::Clear());
        device.SetTarget(previous);
    }
    return gpu;
}

bool RenderTexture::ReadPixels(const PixelRect& source, Texture2D& into, int destX, int destY) {
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log::ErrorF("[Render] cannot read '{}': no render device", Name());
        return false;
    }
    // A released target is remade here, so its earlier picture is lost and the read sees a cleared
    // one.
    SDL_Texture* gpu = GpuTexture(*device);
    return gpu && into.CopyFromTarget(*device, gpu, source, destX, destY);
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    if (RenderModule* module = RenderModule::Current()) {
        module->SetActiveRenderTexture(std::move(target));
    } else if (target) {
        // Passing null without a module stays silent, since there is no active target to reset.
        Log::Warning("[Render] RenderTexture::SetActive without a running app is ignored");
    }
}

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    RenderModule* module = RenderModule::Current();
    return module ? module->ActiveRenderTexture() : nullptr;
}

} // namespace engine
