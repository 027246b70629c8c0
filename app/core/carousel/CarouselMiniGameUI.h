#pragma once

#include "app/core/carousel/ClickableUI.h"
#include "app/core/catalog/AssetLabelReference.h"
#include "app/core/catalog/EMiniGame.h"
#include "app/core/catalog/SMiniGameData.h"
#include "engine/core/Ref.h"
#include "engine/services/localization/LocalizedImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/ARectTransform.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace Pemlo {

class ActiveDownload;
class EventCarousel_OnDragPanelChange;
class EventCarousel_OnDragPanelUnchange;
class EventCarousel_OnDrag;
class EventCarousel_OnPanelClicked;
class EventContent_OnActiveDownloadChanged;
class EventContent_OnAssetDownload;
class EventSceneTransition_Closed;

// The main menu's overlay for the centred entry: title, icon, marks and download ring, and the
// decision of what a tap on the centred panel opens (the video library, the parental gate, or
// the game's scene from its pack). One instance on the main canvas.
class CarouselMiniGameUI : public Kavri::ARectTransform {
    ENGINE_OBJECT(CarouselMiniGameUI, Kavri::ARectTransform, "Pemlo::CarouselMiniGameUI")
public:
    enum class EMiniGameStatus : std::int32_t {
        LOCKED = 0,              // offline without the pack
        UNLOCKED = 1,            // pack not downloaded
        UNLOCKED_DOWNLOADED = 2, // playable
        DOWNLOADING = 3,
    };
    static constexpr const char* _CLICKABLE_TAG = ClickableUI::_CLICKABLE_TAG;

    CarouselMiniGameUI();

    CarouselMiniGameUI* Init(EMiniGame miniGame);
    void SetGameStatus(EMiniGameStatus status);
    void SetProgressFillAmount(bool show, float pct);
    Kavri::AudioManager::EAudioClip PlayGameVoiceover();
    void FadeTransitionIn(std::function<void()> callback = {});
    void FadeTransitionOut(std::function<void()> callback = {});

    EMiniGame miniGame() const { return m_miniGame; }
    std::optional<EMiniGameStatus> status() const { return m_status; }
    bool isDownloading() const { return m_isDownloading; }
    bool isClicked() const { return m_isClicked; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Fade(float alpha, std::function<void()> callback);
    void OnDragPanelChange(const EventCarousel_OnDragPanelChange& evt);
    void OnDragPanelUnchange(const EventCarousel_OnDragPanelUnchange& evt);
    void OnDrag(const EventCarousel_OnDrag& evt);
    void OnPanelClicked(const EventCarousel_OnPanelClicked& evt);
    void OnActiveDownloadChanged(const EventContent_OnActiveDownloadChanged& evt);
    void OnAssetDownload(const EventContent_OnAssetDownload& evt);
    void OnTransitionClosed(const EventSceneTransition_Closed& evt);
    // The label table's entry says the pack is complete; an absent entry says it is not.
    static bool IsLabelLoaded(const std::string& label);
    engine::CanvasGroup* canvasGroup();

    engine::Ref<engine::Image> m_gameTitle;
    engine::Ref<engine::LocalizedImage> m_gameTitleLocalize;
    engine::Ref<engine::Button> m_buttonStartGame;
    // Seconds of the overlay's fade in and out.
    float m_transitionFadeTime = 0.2f;
    engine::Ref<engine::Image> m_newImage;
    engine::Ref<engine::Image> m_imageOuter;
    engine::Ref<engine::Image> m_lockImage;
    engine::Ref<engine::Image> m_downloadImage;
    engine::Ref<engine::Image> m_progressCircleImage;
    ENGINE_FIELDS(m_gameTitle, m_gameTitleLocalize, m_buttonStartGame, m_transitionFadeTime,
                  m_newImage, m_imageOuter, m_lockImage, m_downloadImage, m_progressCircleImage)

    // Runtime state.
    std::optional<AssetLabelReference> m_currentAssetLabelReference;
    std::shared_ptr<ActiveDownload> m_activeDownload;
    bool m_isDownloading = false;
    bool m_isClicked = false;
    EMiniGame m_miniGame = EMiniGame::NONE;
    SMiniGameData m_selectedMiniGameData;
    std::optional<EMiniGameStatus> m_status;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ClickableUI m_clickableUI;
    // Games that hide the transition panel themselves once laid out.
    std::set<EMiniGame> m_customHideLoadingPanelMiniGameSet;
};

} // namespace Pemlo
