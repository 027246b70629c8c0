/*
 * Shows one video and switches between downloading and removing its pack. Init fills the row and
 * picks a face; a press starts the work and changes the face without waiting for its end. The
 * content event for the same label then brings control to OnAssetDownloaded, which measures the
 * pack and sets m_isDownloaded, the face and the saved set from that.
 */
#include "app/core/parents/VideoDownloader.h"

#include "app/core/content/ContentEvents.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "engine/core/GameObject.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ConversionUtil.h"

namespace Pemlo {

ENGINE_REGISTER(VideoDownloader)

VideoDownloader* VideoDownloader::Init(const SVideo& video) {
    m_video = video;
    m_currentAssetLabelReference = AssetLabelReference{video.assetLabel.labelString};
    if (m_videoLogoImage) {
        m_videoLogoImage->SetSprite(video.thumbnail);
    }
    if (m_videoTitleLocalize) {
        m_videoTitleLocalize->SetTerm(video.translationPath);
    }
    if (m_downloadSizeText) {
        // The playlist's figure, not a measurement.
        m_downloadSizeText->SetText(Kavri::ConversionUtil::ToKB(video.sizeInBytes));
    }
    auto playlist = SO_VideoPlaylist::GetInstance();
    m_isDownloaded = playlist && playlist->GetRuntimeVideoRef(video.videoName).isDownloaded;
    const bool online =
        OnlineConnectionHandler::HasInstance() && OnlineConnectionHandler::GetInstance().isOnline();
    // Offline the row is locked even when the pack is on the device; m_isDownloaded is already set
    // above.
    if (!online) {
        ShowFace(EFace::LOCKED, false);
        return this;
    }
    ShowStateFace();
    return this;
}

std::string VideoDownloader::sizeText() const {
    return m_downloadSizeText ? m_downloadSizeText->GetText() : std::string();
}

void VideoDownloader::OnDownloadClicked() {
    if (!OnlineConnectionHandler::IsInternetConnected()) {
        NoInternetLoadingPanel::Show();
        return;
    }
    DownloadVideo();
}

void VideoDownloader::DownloadVideo() {
    ContentHandler& handler = ContentHandler::GetInstance();
    if (m_isDownloaded) {
        if (!handler.ClearDependencyCacheAsync(m_currentAssetLabelReference)) {
            return; // refused while its download runs: nothing was removed
        }
        ShowFace(EFace::DOWNLOAD, true);
        if (auto playlist = SO_VideoPlaylist::GetInstance()) {
            playlist->CheckDownloadedVideos({});
        }
        Kavri::EventManager::AddEvent(
            EventContent_OnAssetDownload(true, m_currentAssetLabelReference.labelString,
                                         EventContent_OnAssetDownload::EAssetDownload::REMOVE));
    } else {
        // Kept until OnAssetDownloaded drops it at the end of the work.
        m_activeDownload =
            handler.DownloadDependenciesAsync(m_currentAssetLabelReference, false, true);
        ShowFace(EFace::REMOVE, true);
    }
    // The flag flips when a download starts, not when it ends. A second press during the download
    // therefore takes the removal branch, is refused there and returns before this line, so the
    // flag stays true.
    m_isDownloaded = !m_isDownloaded;
}

void VideoDownloader::OnAssetDownloaded(const EventContent_OnAssetDownload& evt) {
    // A failed or cancelled download is measured too, so the row never shows a pack that is
    // not there.
    if (evt.label != m_currentAssetLabelReference.labelString) {
        return;
    }
    // A failed removal leaves the row as it is, while a failed download goes on to be measured.
    if (!evt.success && evt.assetDownload == EventContent_OnAssetDownload::EAssetDownload::REMOVE) {
        return;
    }
    m_activeDownload.reset();
    AskSize([this](std::optional<std::int64_t> bytes) {
        if (auto playlist = SO_VideoPlaylist::GetInstance()) {
            playlist->CheckDownloadedVideos({});
        }
        SetProgressFillAmount(false, 0.0f);
        // The measured value replaces the one assumed at the press: after a failed download the
        // flag is still true, an incomplete pack makes it false, and the video leaves the saved
        // set.
        m_isDownloaded = IsComplete(bytes);
        ShowStateFace();
        SaveData_v01& save = SaveData_v01::GetInstance();
        if (m_isDownloaded) {
            save.AddToDownloadedVideoSetOffline(m_video.videoName);
        } else {
            save.RemoveDownloadedVideoSetOffline(m_video.videoName);
        }
    });
}

} // namespace Pemlo
