#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "app/core/startpage/SAnnouncementUpdate.h"
#include "app/core/video/EVideoName.h"
#include "engine/core/Template.h"
#include "framework/runtime/SO_Loadable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Pemlo {

// What is new in this version: the games, videos and colouring sheets that carry a "new" badge
// until the save record marks them seen, and the start page's announcements. Read-only at run
// time.
class SO_NewContentData : public Kavri::SO_Loadable<SO_NewContentData> {
    ENGINE_OBJECT(SO_NewContentData, Kavri::SO_Loadable<SO_NewContentData>,
                  "Pemlo::SO_NewContentData")
public:
    static constexpr const char* kIncorrectPageCount = "Incorrect number of pages";

    const std::vector<EMiniGame>& GetNewMiniGames() const { return m_newMiniGames; }
    const std::vector<EVideoName>& GetNewVideos() const { return m_newVideos; }
    const std::vector<std::int32_t>& GetNewColoringSheets() const { return m_newColoringSheets; }
    bool IsNewMiniGame(EMiniGame miniGame) const;
    bool IsNewVideo(EVideoName video) const;
    bool IsNewColoringSheet(std::int32_t index) const;

    // The first active record in list order; the empty record when none is active.
    SAnnouncementUpdate GetCurrentActiveAnnouncement() const;
    // The indicator for that many pages; null (and an error logged) when there is none.
    std::shared_ptr<engine::Template> GetPaginationPrefab(int numberOfPages) const;

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    std::vector<EMiniGame> m_newMiniGames;
    std::vector<EVideoName> m_newVideos;
    // Indexes of the colouring game's sheets.
    std::vector<std::int32_t> m_newColoringSheets;
    std::vector<SAnnouncementUpdate> m_announcementUpdates;
    // Page indicators: entry n - 1 shows n pages.
    std::vector<std::shared_ptr<engine::Template>> m_paginationPrefabs;
    ENGINE_FIELDS(m_newMiniGames, m_newVideos, m_newColoringSheets, m_announcementUpdates,
                  m_paginationPrefabs)
};

} // namespace Pemlo
