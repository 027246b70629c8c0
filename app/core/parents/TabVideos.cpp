/*
 * Fills the tab with rows copied from a template when it opens and destroys them when it closes.
 * On opening, the available videos are compared with the rows already there; a match refreshes
 * those rows in place, and a difference clears the parent and builds new ones.
 */
#include "app/core/parents/TabVideos.h"

#include "app/core/parents/VideoDownloader.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

namespace Pemlo {

ENGINE_REGISTER(TabVideos)

std::vector<VideoDownloader*> TabVideos::Rows() const {
    return RowsUnder<VideoDownloader>(m_spawnTransform.Get());
}

void TabVideos::OnTabOpened() {
    if (!m_spawnTransform || !m_videoDownloader || !m_videoDownloader->Root()) {
        engine::Log::Error("TabVideos: the row parent or the row template is missing");
        return;
    }
    auto playlist = SO_VideoPlaylist::GetInstance();
    std::vector<SVideo> videos;
    // Without a playlist the loop runs over an empty list, so rows left from before are cleared.
    for (const SVideo& video : playlist ? playlist->GetVideos() : std::vector<SVideo>{}) {
        if (video.available) {
            videos.push_back(video);
        }
    }
    const std::vector<VideoDownloader*> rows = Rows();
    // Children that are not rows count as a difference too. Rows A, B against videos B, A fail on
    // names at index 0 and are rebuilt, which keeps playlist order.
    bool same =
        rows.size() == videos.size() && rows.size() == LiveChildren(*m_spawnTransform).size();
    for (std::size_t i = 0; same && i < rows.size(); ++i) {
        same = rows[i]->video().videoName == videos[i].videoName;
    }
    if (same) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i]->Init(videos[i]);
        }
        return;
    }
    DestroyChildren(*m_spawnTransform);
    for (const SVideo& video : videos) {
        engine::GameObject* copy =
            engine::Instantiate(*m_videoDownloader->Root(), m_spawnTransform.Get());
        auto* row = copy ? copy->GetComponent<VideoDownloader>() : nullptr;
        if (!row) {
            engine::Log::Error("TabVideos: the row template has no Pemlo::VideoDownloader");
            return;
        }
        row->Init(video);
    }
}

void TabVideos::OnTabClosed() {
    if (m_spawnTransform) {
        DestroyChildren(*m_spawnTransform);
    }
}

} // namespace Pemlo
