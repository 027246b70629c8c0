#pragma once

#include "engine/render/Sprite.h"
#include "engine/services/localization/LocalizedComponent.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Shows the current language's picture (a title image, a card) on the Image of its object,
// when enabled and whenever the language changes: the sprite authored for the language in
// `sprites` when there is one, else the sprite file of the built-in data that the term's text
// names (for example "sprites/title_es.png").
class LocalizedImage : public LocalizedComponent {
    ENGINE_OBJECT(LocalizedImage, LocalizedComponent, "engine::LocalizedImage")
public:
    LocalizedImage() = default;

    const std::string& Term() const { return m_term; }
    void SetTerm(std::string term);
    void SetSprite(const std::string& language, std::shared_ptr<Sprite> sprite);
    // The picture for a language by the rules above; null when there is none.
    std::shared_ptr<Sprite> SpriteFor(const std::string& language) const;
    void Apply() override;

private:
    std::string m_term;
    std::map<std::string, std::shared_ptr<Sprite>> m_sprites;

    ENGINE_FIELDS(m_term, m_sprites)
};

} // namespace engine
