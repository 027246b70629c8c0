/*
 * Shows one video of the library and opens its player. Init fills the thumbnail from an SVideo,
 * and SetVideoStatus turns a status into icon, dimming, progress bar and press lock. The status
 * comes from the playlist when online, from the save when offline, and from the content events
 * while a download runs. A press runs PlayVideoCO, which claims the page's videoPlaying flag,
 * loads the clip and hands it to a new player; ReleaseVideo or AbandonLoad gives flag and clip
 * back.
 */
#include "app/core/video/ButtonVideoThumbnail.h"

#include "app/core/content/ActiveDownload.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "app/core/startpage/SO_NewContentData.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "app/core/video/VideoPageHandler.h"
#include "app/core/video/VideoPlayerCanvas.h"
#include "app/core/video/VideoTimeText.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonVideoThumbnail)

namespace {
bool IsOnline() {
    return OnlineConnectionHandler::GetInstance().isOnline();
}

bool IsNewVideo(EVideoName video) {
    auto newContent = SO_NewContentData::GetInstance();
    return newContent && newContent->IsNewVideo(video);
}
} // namespace

engine::Image* ButtonVideoThumbnail::image() {
    if (!m_image) {
        m_image = engine::Ref<engine::Image>(GetGameObject().GetComponent<engine::Image>());
    }
    return m_image.Get();
}

void ButtonVideoThumbnail::OnEnabled() {
    AButton::OnEnabled();
    Kavri::EventManager::AddListener(this, &ButtonVideoThumbnail::OnActiveDownloadChanged);
    Kavri::EventManager::AddListener(this, &ButtonVideoThumbnail::OnAssetDownload);
    // Until Init has given it a video there is nothing to bring up to date.
    if (m_video.videoName != EVideoName::NONE) {
        // The page is hidden under the player and hears no download news meanwhile: a download
        // may have begun or ended since.
        m_isDownloading = false;
        m_activeDownload.reset();
        ShowProgress(false);
        // Init looks for a running download again, so the old download state has to be cleared
        // before it.
        Init(m_video);
    }
}

void ButtonVideoThumbnail::OnDisabled() {
    AButton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &ButtonVideoThumbnail::OnActiveDownloadChanged);
    Kavri::EventManager::RemoveListener(this, &ButtonVideoThumbnail::OnAssetDownload);
}

void ButtonVideoThumbnail::OnDestroyed() {
    // A page rebuilt while the clip loads must not leave the library waiting for that player.
    if (m_isLoadingClip) {
        AbandonLoad();
    }
    AButton::OnDestroyed();
}

// Both content events are matched against this label, so it is taken from the playlist by name;
// the thumbnail's own copy serves only when there is no playlist.
std::string ButtonVideoThumbnail::Label() const {
    auto playlist = SO_VideoPlaylist::GetInstance();
    return playlist ? playlist->GetVideo(m_video.videoName).assetLabel.labelString
                    : m_video.assetLabel.labelString;
}

// A video that is not downloaded shows DOWNLOAD while online but LOCK while offline, where it
// could not be fetched.
EVideoIconStatus ButtonVideoThumbnail::StoredStatus() const {
    if (IsOnline()) {
        auto playlist = SO_VideoPlaylist::GetInstance();
        const bool downloaded =
            playlist && playlist->GetRuntimeVideoRef(m_video.videoName).isDownloaded;
        return downloaded ? EVideoIconStatus::PLAY : EVideoIconStatus::DOWNLOAD;
    }
    return SaveData_v01::GetInstance().ContainsDownloadedVideoSetOffline(m_video.videoName)
               ? EVideoIconStatus::PLAY
               : EVideoIconStatus::LOCK;
}

ButtonVideoThumbnail* ButtonVideoThumbnail::Init(const SVideo& video) {
    m_video = video;
    m_videoAssetReference = video.videoAssetRef;
    SetVideoStatus(StoredStatus());
    if (m_timeText) {
        m_timeText->SetText(FormatMinutesSeconds(video.timeInSeconds));
    }
    if (m_videoTitleLocalize) {
        m_videoTitleLocalize->SetTerm(video.translationPath);
    }
    if (m_videoThumbnail) {
        m_videoThumbnail->SetSprite(video.thumbnail);
    }
    // Hidden first because SetNewIconStatus can switch the badge on but never off, and a thumbnail
    // may be filled more than once.
    if (m_newImage) {
        m_newImage->GetGameObject().SetActive(false);
    }
    SetNewIconStatus();
    const std::string label = Label();
    m_assetLabelReference = AssetLabelReference{label};
    // Comes after the stored status so that a download in progress overrides it.
    if (auto download = ContentHandler::GetInstance().GetActiveDownload(label)) {
        m_activeDownload = download;
        m_isDownloading = true;
        SetVideoStatus(EVideoIconStatus::DOWNLOADING);
    }
    return this;
}

// LOCK shows the lock, dims and refuses presses; DOWNLOAD shows its icon and takes presses, which
// lead to the parental gate; DOWNLOADING shows the bar and refuses presses; PLAY shows no icon and
// takes presses. The press lock is derived here, so change the status through this method and not
// by setting the field.
void ButtonVideoThumbnail::SetVideoStatus(EVideoIconStatus status) {
    m_videoIconStatus = status;
    const bool locked = status == EVideoIconStatus::LOCK;
    if (m_imageStatus) {
        m_imageStatus->SetSprite(locked ? m_lockSprite : m_downloadSprite);
        m_imageStatus->GetGameObject().SetActive(locked || status == EVideoIconStatus::DOWNLOAD);
    }
    ShowProgress(status == EVideoIconStatus::DOWNLOADING);
    const float alpha = locked ? m_dimmedAlpha : 1.0f;
    if (engine::Image* own = image()) {
        own->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
    }
    if (m_innerCanvasGroup) {
        m_innerCanvasGroup->SetAlpha(alpha);
    }
    m_isPressLocked = locked || status == EVideoIconStatus::DOWNLOADING;
}

void ButtonVideoThumbnail::SetProgressFillAmount(bool show, float pct) {
    ShowProgress(show);
    if (m_progressBar) {
        m_progressBar->SetFillAmount(pct);
    }
}

void ButtonVideoThumbnail::ShowProgress(bool show) {
    if (m_progressBar) {
        m_progressBar->GetGameObject().SetActive(show);
    }
    if (m_progressTrack) {
        m_progressTrack->SetActive(show);
    }
}

void ButtonVideoThumbnail::SetNewIconStatus() {
    // Only a thumbnail that plays can be new: a locked or missing video is not there to see yet.
    if (!m_newImage || m_isPressLocked || m_videoIconStatus != EVideoIconStatus::PLAY) {
        return;
    }
    if (!SaveData_v01::GetInstance().GetContainClickedVideo(m_video.videoName) &&
        IsNewVideo(m_video.videoName)) {
        m_newImage->GetGameObject().SetActive(true);
    }
}

void ButtonVideoThumbnail::OnFrame() {
    AButton::OnFrame();
    // Polled each frame for the bar alone. When isDownloaded turns true the bar hides, but the
    // status stays DOWNLOADING until OnAssetDownload changes it.
    if (m_isDownloading && m_activeDownload) {
        SetProgressFillAmount(!m_activeDownload->isDownloaded, m_activeDownload->progressInPct);
    }
}

void ButtonVideoThumbnail::PressCommand() {
    VideoPageHandler* page = VideoPageHandler::GetInstance();
    // The page's flag is shared by its thumbnails, so a press is refused while another one is
    // loading or playing.
    if (m_isPressLocked || !page || page->videoPlaying()) {
        return;
    }
    // The status may date from when the device was online. If the connection has gone since, just
    // the videos in the saved offline set respond.
    if (!IsOnline() &&
        !SaveData_v01::GetInstance().ContainsDownloadedVideoSetOffline(m_video.videoName)) {
        return;
    }
    StartRoutine(PlayVideoCO());
}

engine::Routine ButtonVideoThumbnail::PlayVideoCO() {
    VideoPageHandler* page = VideoPageHandler::GetInstance();
    if (!page) {
        co_return;
    }
    // Set before the first wait, so no second press gets through while the clip loads. Each way
    // out has to clear it: the gate branch does so itself, a failed load through AbandonLoad, and
    // an opened player through ReleaseVideo.
    page->setVideoPlaying(true);
    if (m_videoIconStatus != EVideoIconStatus::PLAY) {
        ParentsGateMenu::Show();
        if (ParentsGateMenu* gate = ParentsGateMenu::GetInstance()) {
            gate->Init(EMenuTabToOpen::P_VIDEO);
        }
        page->setVideoPlaying(false);
        co_return;
    }
    button()->SetInteractable(false);
    SaveData_v01::GetInstance().SetClickedVideo(m_video.videoName);
    m_clipHandle = engine::ContentSystem::LoadAsset<engine::VideoClip>(m_videoAssetReference);
    // Tells OnDestroyed that the page's flag is held by an unfinished load.
    m_isLoadingClip = true;
    auto load = m_clipHandle.Operation();
    co_await engine::Await(load);

    const std::shared_ptr<engine::VideoClip> clip =
        m_clipHandle.Succeeded() ? m_clipHandle.Result() : nullptr;
    // A failed clip, an absent prefab and a prefab without a root all give a null player, so they
    // end in the same branch below as a player without a VideoPlayerCanvas.
    engine::GameObject* player =
        clip && m_videoPlayerCanvasPrefab && m_videoPlayerCanvasPrefab->Root()
            ? engine::Instantiate(*m_videoPlayerCanvasPrefab->Root())
            : nullptr;
    auto* canvas = player ? player->GetComponent<VideoPlayerCanvas>() : nullptr;
    if (!canvas) {
        // No player opens: the page must not wait for one, or it would take no press again.
        engine::Log::ErrorF("Video '{}' could not be opened: {}", m_videoAssetReference.address,
                            !clip ? std::string(m_clipHandle.Error())
                                  : std::string("the player template is missing"));
        // Reached with a player when the template was instantiated but carries no
        // VideoPlayerCanvas; the copy must not stay in the scene.
        if (player) {
            engine::Destroy(player);
        }
        AbandonLoad();
        button()->SetInteractable(true);
        co_return;
    }
    // The load is over once the player takes the clip. Left set, the flag would make OnDestroyed
    // release the clip of a video that is playing.
    m_isLoadingClip = false;
    canvas->Init(this, clip, true);
    // The button works again, but PressCommand still refuses presses until videoPlaying is
    // cleared.
    button()->SetInteractable(true);
    page->EnableBackground(false);
    if (auto playlist = SO_VideoPlaylist::GetInstance()) {
        playlist->CheckDownloadedVideos({});
    }
    SetNewIconStatus();
}

// Undoes what PlayVideoCO claimed when no player will open: clip, background and flag. Without the
// last, the page would refuse every further press.
void ButtonVideoThumbnail::AbandonLoad() {
    m_isLoadingClip = false;
    m_clipHandle.Release();
    m_clipHandle = {};
    if (VideoPageHandler* page = VideoPageHandler::GetInstance()) {
        page->EnableBackground(true);
        page->setVideoPlaying(false);
    }
}

// The counterpart of a successful PlayVideoCO: the clip handle is held from the load until this
// call, so it belongs after the player has finished with the clip.
void ButtonVideoThumbnail::ReleaseVideo() {
    if (VideoPageHandler* page = VideoPageHandler::GetInstance()) {
        page->EnableBackground(true);
        page->setVideoPlaying(false);
    }
    m_clipHandle.Release();
    m_clipHandle = {};
}

void ButtonVideoThumbnail::OnActiveDownloadChanged(
    const EventContent_OnActiveDownloadChanged& evt) {
    // Only the start of a download matters here; its end, good or bad, arrives through
    // OnAssetDownload.
    if (!evt.isAdd || evt.label != Label()) {
        return;
    }
    Init(m_video);
    if (m_videoAssetReference.IsSet()) {
        m_activeDownload = ContentHandler::GetInstance().GetActiveDownload(evt.label);
    }
    // Set after Init, which falls back to the stored status when it finds no active download.
    SetVideoStatus(EVideoIconStatus::DOWNLOADING);
    m_isDownloading = true;
}

// Four outcomes: a finished download gives PLAY, a finished removal gives DOWNLOAD or LOCK, a
// failed download goes back to the stored status, and a failed removal changes nothing.
void ButtonVideoThumbnail::OnAssetDownload(const EventContent_OnAssetDownload& evt) {
    if (evt.label != Label()) {
        return;
    }
    const bool removed = evt.assetDownload == EventContent_OnAssetDownload::EAssetDownload::REMOVE;
    if (evt.success && !removed) {
        Init(m_video);
        // Init may still find the download listed and mark the thumbnail as downloading, so this
        // state is cleared after it and PLAY is set last.
        m_isDownloading = false;
        m_activeDownload.reset();
        m_assetLabelReference.reset();
        SetProgressFillAmount(false, 0.0f);
        SetVideoStatus(EVideoIconStatus::PLAY);
        // Repeated because the call inside Init may have run before the status was PLAY, and then
        // it shows no badge.
        SetNewIconStatus();
        return;
    }
    if (evt.success && removed) {
        // The pack left the cache while the page is open: it has to come down again first.
        if (m_newImage) {
            m_newImage->GetGameObject().SetActive(false);
        }
        SetVideoStatus(IsOnline() ? EVideoIconStatus::DOWNLOAD : EVideoIconStatus::LOCK);
        return;
    }
    // Without a download shown here there is nothing to take back.
    if (!removed && m_isDownloading) {
        // A download that failed leaves the thumbnail as it was before it began, not spinning.
        m_isDownloading = false;
        m_activeDownload.reset();
        SetProgressFillAmount(false, 0.0f);
        SetVideoStatus(StoredStatus());
    }
}

} // namespace Pemlo
