/*
 * Turns the playlist into pages of the snapping scroll view. Init switches the background on, then
 * BuildPages collects the indexes of unavailable videos, lets VideoPageSplit group the remaining
 * ones and instantiates a page per group under m_content. A page receives just the first and last
 * index of its group. The pagination dots follow once the groups are known, because their number
 * depends on the page count.
 */
#include "app/core/video/VideoScrollSnap.h"

#include "app/core/video/SO_VideoPlaylist.h"
#include "app/core/video/VideoPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(VideoScrollSnap)

std::vector<std::vector<int>>
VideoScrollSnap::VideoPageSplit(int maxVideoPerPage, int totalVideoNumber,
                                const std::vector<int>& indicesToSkipList) {
    const std::size_t perPage = static_cast<std::size_t>(std::max(1, maxVideoPerPage));
    std::vector<std::vector<int>> pages;
    std::vector<int> group;
    for (int i = 0; i <= totalVideoNumber; ++i) {
        const bool skipped = std::find(indicesToSkipList.begin(), indicesToSkipList.end(), i) !=
                             indicesToSkipList.end();
        if (!skipped) {
            group.push_back(i);
        }
        // A page closes when it is full or at the last index, even if that index is skipped. With
        // 6 per page, last index 7 and index 2 skipped, the pages are 0 1 3 4 5 6 and 7.
        if (i == totalVideoNumber || group.size() == perPage) {
            if (!group.empty()) {
                pages.push_back(std::move(group));
            }
            // The move leaves the vector in an unspecified state; clearing it makes it a valid
            // empty page again.
            group.clear();
        }
    }
    return pages;
}

engine::ScrollSnap* VideoScrollSnap::scrollSnap() {
    if (!m_scrollSnap) {
        m_scrollSnap =
            engine::Ref<engine::ScrollSnap>(GetGameObject().GetComponent<engine::ScrollSnap>());
    }
    return m_scrollSnap.Get();
}

VideoScrollSnap* VideoScrollSnap::Init() {
    EnableBackground(true);
    BuildPages();
    return this;
}

void VideoScrollSnap::EnableBackground(bool enable) {
    if (m_content) {
        m_content->GetGameObject().SetActive(enable);
    }
}

void VideoScrollSnap::BuildPages() {
    if (!m_content || !m_videoPagePrefab || !m_videoPagePrefab->Root()) {
        engine::Log::Error("VideoScrollSnap: the content or the page template is missing; no "
                           "pages are built");
        return;
    }
    auto playlist = SO_VideoPlaylist::GetInstance();
    const std::vector<SVideo> videos = playlist ? playlist->GetVideos() : std::vector<SVideo>{};
    std::vector<int> skipped;
    for (std::size_t i = 0; i < videos.size(); ++i) {
        if (!videos[i].available) {
            skipped.push_back(static_cast<int>(i));
        }
    }
    // The split takes the last index, not a count, hence the minus one. An empty playlist passes
    // -1, so its loop never runs and no page is built.
    const auto groups =
        VideoPageSplit(m_maxVideoPerPage, static_cast<int>(videos.size()) - 1, skipped);
    for (const std::vector<int>& group : groups) {
        engine::GameObject* page = engine::Instantiate(*m_videoPagePrefab->Root(), m_content.Get());
        if (auto* videoPage = page ? page->GetComponent<VideoPage>() : nullptr) {
            videoPage->Init(group.front(), group.back());
        }
    }
    engine::Transform* pagination = scrollSnap() ? scrollSnap()->Pagination() : nullptr;
    if (pagination && m_paginationDotPrefab && m_paginationDotPrefab->Root()) {
        // One page has nothing to page between.
        const std::size_t dots = groups.size() > 1 ? groups.size() : 0;
        for (std::size_t i = 0; i < dots; ++i) {
            engine::Instantiate(*m_paginationDotPrefab->Root(), pagination);
        }
    }
}

} // namespace Pemlo
