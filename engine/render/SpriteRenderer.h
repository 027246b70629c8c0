#pragma once

#include "engine/core/Tintable.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// Draws a sprite as a quad on its transform (turned transforms draw foreshortened), tinted by
// its colour, optionally mirrored about the pivot. With a material it draws the material's
// main texture in the sprite's place and then its mask texture over it.
class SpriteRenderer : public Renderer, public ITintable, public IFadable {
    ENGINE_OBJECT(SpriteRenderer, Renderer, "engine::SpriteRenderer")
public:
    SpriteRenderer() = default;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    // The material as set (possibly shared with other renderers), or null.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first use (or a new one),
    // so changing it affects no other renderer.
    std::shared_ptr<Material> GetMaterial();

    // The sprite's box around the pivot, in local units; empty without a sprite.
    Bounds LocalBounds() const;
    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

    Color TintColor() const override { return m_color; }
    void SetTintColor(const Color& color) override { m_color = color; }
    float Alpha() const override { return m_color.a; }
    void SetAlpha(float alpha) override { m_color.a = alpha; }

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;

    ENGINE_FIELDS(m_sprite, m_color, m_flipX, m_flipY, m_material)
};

} // namespace engine
