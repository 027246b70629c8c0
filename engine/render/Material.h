#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a renderer draws with beyond its sprite: named textures and a tint. A sprite renderer
// draws "_MainTex" (or its sprite's texture when unset) and then, when set, "_MaskTex" over it
// with the same texture coordinates: the colouring sheets keep their line art above the paint
// that way. Line and particle renderers draw "_MainTex".
class Material : public Asset {
    ENGINE_OBJECT(Material, Asset, "engine::Material")
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kMaskTexture = "_MaskTex";

    Material() = default;
    static std::shared_ptr<Material> Create(std::string name = "Material");
    // A copy with the same textures (shared) and colour.
    std::shared_ptr<Material> Clone() const;

    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture(kMainTexture, std::move(texture));
    }
    std::shared_ptr<Texture> MaskTexture() const { return GetTexture(kMaskTexture); }

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    Color m_color = Color::White();
};

} // namespace engine
