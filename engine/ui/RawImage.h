#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A texture (a picture or a render texture) stretched over the element's rectangle, showing
// the part `uvRect` of it (0..1 from the texture's bottom-left corner).
class RawImage : public Graphic {
    ENGINE_OBJECT(RawImage, Graphic, "engine::RawImage")
public:
    RawImage() = default;

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { m_uvRect = uv; }
    // The rectangle becomes the shown part of the texture in pixels.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;
    std::shared_ptr<Texture> MainTexture() const override { return m_texture; }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    ENGINE_FIELDS(m_texture, m_uvRect)
};

} // namespace engine
