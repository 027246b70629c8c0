/*
 * Keeps textures in a map by property name. SetTexture never stores a null but erases the entry
 * instead, so HasTexture can answer from the presence of the key alone.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name) {
    auto material = std::make_shared<Material>();
    material->SetName(std::move(name));
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = Create(Name());
    copy->m_textures = m_textures;
    copy->m_color = m_color;
    return copy;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (!texture) {
        if (auto it = m_textures.find(property); it != m_textures.end()) {
            m_textures.erase(it);
        }
        return;
    }
    // Only storing builds a std::string key; the map's transparent comparator lets lookups use the
    // view directly.
    m_textures[std::string(property)] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    auto it = m_textures.find(property);
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::HasTexture(std::string_view property) const {
    return m_textures.find(property) != m_textures.end();
}

} // namespace engine
