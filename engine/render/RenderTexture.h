#pragma once

#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class Texture2D;

// An off-screen target that cameras render into and that can be drawn or read back. Its
// pixels live on the GPU only; a new or released target starts transparent.
class RenderTexture : public Texture {
    ENGINE_OBJECT(RenderTexture, Texture, "engine::RenderTexture")
public:
    RenderTexture() = default;

    // Null (and an error in the log) for a size out of range. There is no depth buffer: draw
    // order alone decides what is in front, so `depthBits` is only kept.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0,
                                                 std::string name = "RenderTexture");

    int DepthBits() const { return m_depthBits; }
    // Frees the GPU target; it is made again, transparent, when next used.
    void Release();
    bool IsCreated() const;

    // Copies a rectangle (bottom-left origin) into `into` at (destX, destY); call Apply on it
    // to upload. Clipped to both sides; false when nothing could be read.
    bool ReadPixels(const PixelRect& source, Texture2D& into, int destX, int destY);

    // The target that Texture2D::ReadPixels reads from instead of the screen (null: screen).
    static void SetActive(std::shared_ptr<RenderTexture> target);
    static std::shared_ptr<RenderTexture> Active();

    SDL_Texture* GpuTexture(RenderDevice& device) override;

private:
    int m_depthBits = 0;
};

} // namespace engine
