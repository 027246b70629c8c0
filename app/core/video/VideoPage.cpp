/*
 * Fills a page with thumbnails cut from the current language's playlist. Init takes an index
 * range, makes a copy of the template under this transform for each available video in it, and
 * hands the video to the copy's ButtonVideoThumbnail.
 */
#include "app/core/video/VideoPage.h"

#include "app/core/video/ButtonVideoThumbnail.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"

namespace Pemlo {

ENGINE_REGISTER(VideoPage)

VideoPage* VideoPage::Init(int first, int last) {
    m_videoIndexRange = {first, last};
    if (!m_videoThumbnailPrefab || !m_videoThumbnailPrefab->Root()) {
        engine::Log::Error("VideoPage: no thumbnail template; the page stays empty");
        return this;
    }
    auto playlist = SO_VideoPlaylist::GetInstance();
    const std::vector<SVideo> videos = playlist ? playlist->GetVideos() : std::vector<SVideo>{};
    // The range is cut to the list: -1 to 9 over four videos visits 0 to 3. Unavailable videos
    // still use up an index, so a page of four with one unavailable shows three thumbnails.
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(videos.size()); ++i) {
        const SVideo& video = videos[static_cast<std::size_t>(i)];
        if (!video.available) {
            continue;
        }
        engine::GameObject* thumbnail =
            engine::Instantiate(*m_videoThumbnailPrefab->Root(), &GetTransform());
        if (auto* button = thumbnail ? thumbnail->GetComponent<ButtonVideoThumbnail>() : nullptr) {
            button->Init(video);
        }
    }
    return this;
}

} // namespace Pemlo
