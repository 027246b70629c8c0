/*
 * Answers questions about the authored lists of new content by scanning or indexing them, without
 * changing anything. A miss is an ordinary result: false, an empty record or a null template.
 */
#include "app/core/startpage/SO_NewContentData.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(SAnnouncementUpdateContentAvailability)
ENGINE_REGISTER(SAnnouncementUpdate)
ENGINE_REGISTER(SO_NewContentData)

bool SO_NewContentData::IsNewMiniGame(EMiniGame miniGame) const {
    return std::ranges::find(m_newMiniGames, miniGame) != m_newMiniGames.end();
}

bool SO_NewContentData::IsNewVideo(EVideoName video) const {
    return std::ranges::find(m_newVideos, video) != m_newVideos.end();
}

bool SO_NewContentData::IsNewColoringSheet(std::int32_t index) const {
    return std::ranges::find(m_newColoringSheets, index) != m_newColoringSheets.end();
}

SAnnouncementUpdate SO_NewContentData::GetCurrentActiveAnnouncement() const {
    const auto active = std::ranges::find_if(
        m_announcementUpdates, [](const SAnnouncementUpdate& a) { return a.isActive; });
    // Both outcomes are returned by value, so the caller owns a copy and the end iterator is never
    // dereferenced.
    return active == m_announcementUpdates.end() ? SAnnouncementUpdate{} : *active;
}

std::shared_ptr<engine::Template> SO_NewContentData::GetPaginationPrefab(int numberOfPages) const {
    // With four prefabs, counts 1 to 4 pass and read entries 0 to 3, while 0 and 5 are refused.
    if (numberOfPages < 1 || numberOfPages > static_cast<int>(m_paginationPrefabs.size())) {
        engine::Log::Error(kIncorrectPageCount);
        return nullptr;
    }
    return m_paginationPrefabs[static_cast<std::size_t>(numberOfPages - 1)];
}

} // namespace Pemlo
