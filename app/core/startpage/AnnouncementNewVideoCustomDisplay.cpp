/*
 * Swaps a page's pictures for those of the current language each time the component is enabled.
 * The language picks one entry from the authored list, and that entry supplies the sprites by
 * position. Without an entry the images are left untouched, whereas an entry that is too short
 * still applies and switches off the images it can't fill.
 */
#include "app/core/startpage/AnnouncementNewVideoCustomDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(SVideoAnnouncementLocalizedData)
ENGINE_REGISTER(AnnouncementNewVideoCustomDisplay)

void AnnouncementNewVideoCustomDisplay::OnEnabled() {
    Component::OnEnabled();
    const std::string language = engine::Localization::CurrentLanguage();
    // The match is exact and the first entry wins, so a second entry for the same language is
    // never read.
    const auto entry =
        std::ranges::find_if(m_videoAnnouncementLocalizedDatas,
                             [&language](const SVideoAnnouncementLocalizedData& data) {
                                 return data.language == language;
                             });
    if (entry == m_videoAnnouncementLocalizedDatas.end()) {
        engine::Log::WarningF("[Announcement] {} has no thumbnails for {}: its pictures stay as "
                              "authored",
                              GetGameObject().Name(), language);
        return;
    }
    if (entry->videoThumbnails.size() < m_images.size()) {
        engine::Log::WarningF("[Announcement] {} has {} thumbnails for {} images in {}: the "
                              "others are hidden",
                              GetGameObject().Name(), entry->videoThumbnails.size(),
                              m_images.size(), language);
    }
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        engine::Image* image = m_images[i].Get();
        if (!image) {
            continue;
        }
        // The bound is tested before the list is indexed: with three images and two thumbnails, i
        // = 2 stops at the first test.
        const bool hasSprite = i < entry->videoThumbnails.size() && entry->videoThumbnails[i];
        if (hasSprite) {
            image->SetSprite(entry->videoThumbnails[i]);
        }
        // Set for both outcomes, so an image hidden on an earlier enabling comes back once it has
        // a sprite.
        image->SetEnabled(hasSprite);
    }
}

} // namespace Pemlo
