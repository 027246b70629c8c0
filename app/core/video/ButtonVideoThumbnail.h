#pragma once

#include "app/core/catalog/AssetLabelReference.h"
#include "app/core/video/EVideoIconStatus.h"
#include "app/core/video/SVideo.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "framework/ui/AButton.h"

#include <memory>
#include <optional>

namespace Pemlo {

class ActiveDownload;
class EventContent_OnActiveDownloadChanged;
class EventContent_OnAssetDownload;

// One video of the library: its picture, length and title, and what a press does (play it,
// or ask for the parental gate on the way to the parents' videos tab). It follows a running
// download of its pack with a progress ring. A press loads the clip from its pack and opens the
// player over the page; the player hands the clip back through ReleaseVideo.
class ButtonVideoThumbnail : public Kavri::AButton {
    ENGINE_OBJECT(ButtonVideoThumbnail, Kavri::AButton, "Pemlo::ButtonVideoThumbnail")
public:
    ButtonVideoThumbnail* Init(const SVideo& video);
    // Called by the player when it closes: shows the page again and lets the clip go.
    void ReleaseVideo();
    void SetVideoStatus(EVideoIconStatus status);
    void SetProgressFillAmount(bool show, float pct);
    void SetNewIconStatus();

    const SVideo& video() const { return m_video; }
    EVideoIconStatus videoIconStatus() const { return m_videoIconStatus; }
    bool isPressLocked() const { return m_isPressLocked; }
    bool isDownloading() const { return m_isDownloading; }
    bool isNewShown() const { return m_newImage && m_newImage->GetGameObject().ActiveSelf(); }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

protected:
    void PressCommand() override;

private:
    engine::Routine PlayVideoCO();
    // PLAY, DOWNLOAD or LOCK from what is known of the pack now.
    EVideoIconStatus StoredStatus() const;
    std::string Label() const;
    // Ends a clip load that no player took: the handle goes and the page is usable again.
    void AbandonLoad();
    void OnActiveDownloadChanged(const EventContent_OnActiveDownloadChanged& evt);
    void OnAssetDownload(const EventContent_OnAssetDownload& evt);
    void ShowProgress(bool show);
    engine::Image* image();

    std::shared_ptr<engine::Template> m_videoPlayerCanvasPrefab;
    engine::Ref<engine::Image> m_videoThumbnail;
    engine::Ref<engine::Image> m_imageStatus;
    // Not driven by code.
    engine::Ref<engine::Image> m_loadingCircleImage;
    engine::Ref<engine::Text> m_timeText;
    // Not driven by code: the localised title writes it.
    engine::Ref<engine::Text> m_videoTitleText;
    engine::Ref<engine::LocalizedText> m_videoTitleLocalize;
    std::shared_ptr<engine::Sprite> m_lockSprite;
    std::shared_ptr<engine::Sprite> m_downloadSprite;
    // Radial fill.
    engine::Ref<engine::Image> m_progressBar;
    // Shown with the progress bar, under it (optional): the ring the fill goes round.
    engine::Ref<engine::GameObject> m_progressTrack;
    engine::Ref<engine::Image> m_newImage;
    engine::Ref<engine::CanvasGroup> m_innerCanvasGroup;
    // Alpha of a locked thumbnail, 0 to 1.
    float m_dimmedAlpha = 0.5f;
    ENGINE_FIELDS(m_videoPlayerCanvasPrefab, m_videoThumbnail, m_imageStatus, m_loadingCircleImage,
                  m_timeText, m_videoTitleText, m_videoTitleLocalize, m_lockSprite,
                  m_downloadSprite, m_progressBar, m_progressTrack, m_newImage, m_innerCanvasGroup,
                  m_dimmedAlpha)

    // Runtime.
    SVideo m_video;
    engine::ContentRef m_videoAssetReference;
    std::optional<AssetLabelReference> m_assetLabelReference;
    std::shared_ptr<ActiveDownload> m_activeDownload;
    bool m_isDownloading = false;
    EVideoIconStatus m_videoIconStatus = EVideoIconStatus::DOWNLOAD;
    bool m_isPressLocked = false;
    engine::ContentHandle<std::shared_ptr<engine::VideoClip>> m_clipHandle;
    // A press is loading the clip and no player has taken it yet.
    bool m_isLoadingClip = false;
    engine::Ref<engine::Image> m_image;
};

} // namespace Pemlo
