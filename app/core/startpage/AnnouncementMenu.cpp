/*
 * Fills the news menu when it is created. The active announcement comes from the new-content
 * asset, and the language in the save record decides which of its pages are left out. The title is
 * set first, even when there is nothing else to show; then come an indicator made for the number
 * of visible pages and the pages themselves. HiddenPages works on its arguments alone, and the
 * page count rests on its result holding valid indexes only.
 */
#include "app/core/startpage/AnnouncementMenu.h"

#include "app/core/save/SaveData_v01.h"
#include "app/core/startpage/SO_NewContentData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace Pemlo {

ENGINE_REGISTER(AnnouncementMenu)

std::set<int> AnnouncementMenu::HiddenPages(const SAnnouncementUpdate& announcement,
                                            const std::string& language) {
    std::set<int> hidden;
    for (const SAnnouncementUpdateContentAvailability& entry :
         announcement.contentAvailabilitySettingsLanguage) {
        if (entry.language != language) {
            continue;
        }
        const int pageCount = static_cast<int>(announcement.contentPrefabs.size());
        for (const std::int32_t index : entry.unavailableContents) {
            // Counted once and only when it names a page, so the indicator matches the pages.
            if (index < 0 || index >= pageCount) {
                engine::Log::WarningF("[Announcement] '{}' hides page {} in {}, but it has {} "
                                      "pages: that entry is ignored",
                                      announcement.name, index, language, pageCount);
                continue;
            }
            // The set swallows repeats: with four pages and the entries 1, 1 and 7, the 7 is
            // ignored above and the result is {1}, which leaves three pages to show.
            hidden.insert(index);
        }
        // Only the first entry for the language counts; later ones for the same language are not
        // read.
        break;
    }
    return hidden;
}

void AnnouncementMenu::OnCreated() {
    ATweenMenu::OnCreated();
    auto data = SO_NewContentData::GetInstance();
    if (!data) {
        engine::Log::Error("[Announcement] no SO_NewContentData asset: the news menu stays empty");
        // An empty announcement still passes through Build, so the title text is cleared as well.
        Build({});
        return;
    }
    Build(data->GetCurrentActiveAnnouncement());
}

void AnnouncementMenu::Build(const SAnnouncementUpdate& announcement) {
    m_pages.clear();
    if (m_titleLocalize) {
        if (announcement.titleTranslationPath.empty()) {
            if (auto* text = m_titleLocalize->GetGameObject().GetComponent<engine::Text>()) {
                // Without a translation path there is no term to set, so the text is blanked to
                // keep the template's own title from showing.
                text->SetText("");
            }
        } else {
            m_titleLocalize->SetTerm(announcement.titleTranslationPath);
        }
    }
    if (!announcement.isActive) {
        engine::Log::Info("[Announcement] no announcement is active: the news menu is empty");
        return;
    }
    const std::set<int> hidden =
        HiddenPages(announcement, SaveData_v01::GetInstance().gameLanguage());
    // Cannot drop below zero, although the sizes are unsigned: hidden holds each index once and
    // only indexes of existing pages.
    const int shown = static_cast<int>(announcement.contentPrefabs.size() - hidden.size());
    if (shown < 1) {
        engine::Log::WarningF("[Announcement] '{}' has no page to show in this language",
                              announcement.name);
        return;
    }
    if (auto indicator = SO_NewContentData::GetInstance()->GetPaginationPrefab(shown);
        indicator && indicator->Root() && m_spawnPagination) {
        // The indicator is optional. Without a prefab for this count, or without a place to put
        // it, the pages are still created below.
        m_pagination = engine::Ref<engine::GameObject>(
            engine::Instantiate(*indicator->Root(), m_spawnPagination.Get()));
        if (m_snapScrollView && m_pagination) {
            m_snapScrollView->SetPagination(&m_pagination->GetTransform());
        }
    }
    if (!m_spawnContent) {
        engine::Log::ErrorF("[Announcement] {} has no m_spawnContent: give it the scroll view's "
                            "content",
                            GetGameObject().Name());
        return;
    }
    // Runs from the last page to the first: of four pages with page 1 hidden, 3, 2 and 0 are
    // created in that order. m_pages keeps this order, so its first element is the last visible
    // page.
    for (int index = static_cast<int>(announcement.contentPrefabs.size()) - 1; index >= 0;
         --index) {
        if (hidden.contains(index)) {
            continue;
        }
        const auto& page = announcement.contentPrefabs[static_cast<std::size_t>(index)];
        if (!page || !page->Root()) {
            engine::Log::ErrorF("[Announcement] '{}' page {} has no template", announcement.name,
                                index);
            continue;
        }
        m_pages.emplace_back(engine::Instantiate(*page->Root(), m_spawnContent.Get()));
    }
}

} // namespace Pemlo
