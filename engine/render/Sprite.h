#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture drawn as a quad: the rectangle in texture pixels (bottom-left
// origin), a pivot in 0..1 of the rectangle (0.5, 0.5 is its centre) and how many texture
// pixels make one world unit.
class Sprite : public Asset {
    ENGINE_OBJECT(Sprite, Asset, "engine::Sprite")
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite() = default;

    // Null (with the reason in the log and `error`) when there is no texture, the rectangle
    // is empty or not inside the texture, or pixelsPerUnit is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          std::string* error = nullptr);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    const Rect& TextureRect() const { return m_rect; }
    Vector2 Pivot() const { return m_pivot; }
    // The pivot in pixels from the rectangle's corner.
    Vector2 PivotPixels() const { return {m_pivot.x * m_rect.width, m_pivot.y * m_rect.height}; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    // Size in world units at scale 1.
    Vector2 Size() const {
        return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
    }
    // Local box around the pivot (z extent 0).
    Bounds LocalBounds() const;
    // Texture coordinates of the rectangle, 0..1 from the texture's bottom-left corner.
    Rect UvRect() const;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
};

} // namespace engine
