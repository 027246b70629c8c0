/*
 * Picks a sprite for the current language and puts it on the object's Image. Apply asks SpriteFor,
 * which tries the authored sprites first and then loads the file named by the term's text; both
 * setters apply at once.
 */
#include "engine/services/localization/LocalizedImage.h"

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/FolderSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_REGISTER(LocalizedImage)

void LocalizedImage::SetTerm(std::string term) {
    m_term = std::move(term);
    Apply();
}

void LocalizedImage::SetSprite(const std::string& language, std::shared_ptr<Sprite> sprite) {
    m_sprites[language] = std::move(sprite);
    Apply();
}

std::shared_ptr<Sprite> LocalizedImage::SpriteFor(const std::string& language) const {
    // A null entry counts as none, so the term is tried next.
    if (auto found = m_sprites.find(language); found != m_sprites.end() && found->second) {
        return found->second;
    }
    std::string file;
    App* app = App::Current();
    if (m_term.empty() || !app || !Localization::TryGetTranslation(m_term, file, language) ||
        file.empty()) {
        return nullptr;
    }
    std::string error;
    auto sprite = Assets::Load<Sprite>(app->BuiltinResources(), file, &error);
    // A file that fails to load is logged on each attempt and answers null.
    if (!sprite) {
        Log::WarningF("[Localization] term '{}' names sprite '{}' for {}: {}", m_term, file,
                      language, error);
    }
    return sprite;
}

void LocalizedImage::Apply() {
    Image* image = GetComponent<Image>();
    if (!image) {
        return;
    }
    const std::string language = Localization::CurrentLanguage();
    // Without a sprite the Image keeps the one it had.
    if (auto sprite = SpriteFor(language)) {
        image->SetSprite(std::move(sprite));
    } else if (!m_term.empty()) {
        // Shown as missing once, like a text.
        (void)Localization::GetTranslation(m_term);
    }
}

} // namespace engine
