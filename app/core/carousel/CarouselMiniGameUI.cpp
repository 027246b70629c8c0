/*
 * Keeps the main menu's overlay in step with the centred carousel panel and acts on a tap on it.
 * Carousel events drive it: a settled panel leads through Init to a status and its marks, a drag
 * fades the overlay out, and a tap passes a chain of guards before a scene loads. Content events
 * and a per-frame poll keep the download ring current. m_currentAssetLabelReference ties those
 * content events to a game, and the handlers share m_isClicked to swallow a repeated tap.
 */
#include "app/core/carousel/CarouselMiniGameUI.h"

#include "app/core/carousel/CarouselEvents.h"
#include "app/core/carousel/CarouselID.h"
#include "app/core/carousel/CarouselScrollHandler.h"
#include "app/core/carousel/PanelHandle.h"
#include "app/core/catalog/GameData.h"
#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/content/ActiveDownload.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/gate/EMenuTabToOpen.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/ModuleAnalyticsHandler.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "app/core/startpage/SO_NewContentData.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/services/localization/Localization.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/EventCarousel_DragMode.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "framework/utils/ConversionUtil.h"

namespace Pemlo {

ENGINE_REGISTER(CarouselMiniGameUI)

namespace {
using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;

// Extra seconds behind the opaque panel so the game's title voice-over is heard.
constexpr float kGamePreloadTime = 1.5f;

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) {
        image->GetGameObject().SetActive(shown);
    }
}
} // namespace

CarouselMiniGameUI::CarouselMiniGameUI()
    : m_customHideLoadingPanelMiniGameSet{EMiniGame::ANIMAL_MAZE, EMiniGame::SPOT_DIFFERENCE,
                                          EMiniGame::MATCH_OUTLINE} {}

void CarouselMiniGameUI::OnCreated() {
    ARectTransform::OnCreated();
    // The start button only shows the icon: the start is the tap on the centred panel.
    SetProgressFillAmount(false, 0.0f);
    AudioHandler& audio = AudioHandler::GetInstance();
    // Coming from the start screen, its music gives way to the theme song; if that music is not
    // playing, the audio is left alone.
    if (audio.CheckAudioSourcePlaying(EAudioClip::BGM_START_SCREEN)) {
        audio.Pause(EAudioChannel::BGM, 0.0f);
        audio.Play(EAudioClip::THEMESONG, 3.0f);
    }
    ModuleAnalyticsHandler& analytics = ModuleAnalyticsHandler::GetInstance();
    // OnPanelClicked reports the start of a game; creating the menu again reports its end.
    if (analytics.isInMiniGame()) {
        analytics.SetIsInMiniGame(false, EMiniGame::NONE);
    }
}

void CarouselMiniGameUI::OnEnabled() {
    ARectTransform::OnEnabled();
    using Kavri::EventManager;
    // These subscriptions and the removals in OnDisabled must stay in pairs, or a disabled overlay
    // could still be called.
    EventManager::AddListener(this, &CarouselMiniGameUI::OnDragPanelChange);
    EventManager::AddListener(this, &CarouselMiniGameUI::OnDragPanelUnchange);
    EventManager::AddListener(this, &CarouselMiniGameUI::OnDrag);
    EventManager::AddListener(this, &CarouselMiniGameUI::OnPanelClicked);
    EventManager::AddListener(this, &CarouselMiniGameUI::OnActiveDownloadChanged);
    EventManager::AddListener(this, &CarouselMiniGameUI::OnAssetDownload);
    EventManager::AddListener(this, &CarouselMiniGameUI::OnTransitionClosed);
}

void CarouselMiniGameUI::OnDisabled() {
    ARectTransform::OnDisabled();
    using Kavri::EventManager;
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnDragPanelChange);
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnDragPanelUnchange);
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnDrag);
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnPanelClicked);
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnActiveDownloadChanged);
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnAssetDownload);
    EventManager::RemoveListener(this, &CarouselMiniGameUI::OnTransitionClosed);
}

void CarouselMiniGameUI::OnFrame() {
    ARectTransform::OnFrame();
    // Progress is polled here, not sent by event. The pointer is tested as well because the lookup
    // for a running download can come back null. Once isDownloaded turns true the ring is hidden,
    // while the status stays DOWNLOADING until OnAssetDownload refreshes it.
    if (m_isDownloading && m_activeDownload) {
        SetProgressFillAmount(!m_activeDownload->isDownloaded, m_activeDownload->progressInPct);
    }
}

bool CarouselMiniGameUI::IsLabelLoaded(const std::string& label) {
    const auto& table = ContentHandler::GetInstance().AssetLabelReferenceDict();
    const auto found = table.find(label);
    return found != table.end() && found->second.isLoaded;
}

// The catalogue record is taken first, because title, icon, pack label, voice-over and scene come
// from it; without a catalogue a blank record replaces the previous game's. Runs when a panel
// settles and again after a finished download, to work out the status afresh.
CarouselMiniGameUI* CarouselMiniGameUI::Init(EMiniGame miniGame) {
    m_miniGame = miniGame;
    if (auto catalogue = SO_MiniGameData::GetInstance()) {
        m_selectedMiniGameData = catalogue->GetMiniGameData(miniGame);
    } else {
        m_selectedMiniGameData = SMiniGameData{};
    }
    if (m_gameTitleLocalize) {
        m_gameTitleLocalize->SetTerm(m_selectedMiniGameData.titleImagePath);
    }
    // The size has to follow the term, since title images can differ in dimensions.
    if (m_gameTitle) {
        m_gameTitle->SetNativeSize();
    }
    if (m_buttonStartGame) {
        if (auto* icon = m_buttonStartGame->GetGameObject().GetComponent<engine::Image>()) {
            icon->SetSprite(m_selectedMiniGameData.icon);
            icon->SetNativeSize();
        }
    }
    const auto newContent = SO_NewContentData::GetInstance();
    // The mark stays off for a game whose tap OnPanelClicked has recorded in the save.
    Show(m_newImage, newContent && newContent->IsNewMiniGame(miniGame) &&
                         !SaveData_v01::GetInstance().GetContainClickedMiniGame(miniGame));

    const bool online = OnlineConnectionHandler::GetInstance().isOnline();
    // The video entry opens a scene by name and needs no pack, so it is playable offline too. For
    // games, the label table decides online and the save's record of downloaded packs decides
    // offline; a missing pack gives UNLOCKED in the first case and LOCKED in the second.
    if (miniGame == EMiniGame::VIDEO) {
        SetGameStatus(EMiniGameStatus::UNLOCKED_DOWNLOADED);
    } else if (online) {
        m_currentAssetLabelReference = m_selectedMiniGameData.assetLabel;
        SetGameStatus(IsLabelLoaded(m_selectedMiniGameData.assetLabel.labelString)
                          ? EMiniGameStatus::UNLOCKED_DOWNLOADED
                          : EMiniGameStatus::UNLOCKED);
    } else {
        SetGameStatus(SaveData_v01::GetInstance().ContainsDownloadedMiniGameSetOffline(miniGame)
                          ? EMiniGameStatus::UNLOCKED_DOWNLOADED
                          : EMiniGameStatus::LOCKED);
    }
    return this;
}

void CarouselMiniGameUI::SetGameStatus(EMiniGameStatus status) {
    m_status = status;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Tappable and grey are the defaults. LOCKED and UNLOCKED keep both, so their taps still reach
    // the pack checks in OnPanelClicked.
    bool interactable = true;
    engine::Color tint = grey;
    switch (status) {
    case EMiniGameStatus::LOCKED:
        Show(m_imageOuter, true);
        Show(m_downloadImage, false);
        Show(m_lockImage, true);
        Show(m_progressCircleImage, false);
        break;
    case EMiniGameStatus::UNLOCKED:
        Show(m_imageOuter, true);
        Show(m_downloadImage, true);
        Show(m_lockImage, false);
        Show(m_progressCircleImage, false);
        break;
    case EMiniGameStatus::UNLOCKED_DOWNLOADED:
        Show(m_imageOuter, false);
        Show(m_lockImage, false);
        Show(m_progressCircleImage, false);
        tint = white;
        break;
    case EMiniGameStatus::DOWNLOADING:
        Show(m_imageOuter, false);
        Show(m_downloadImage, false);
        Show(m_lockImage, false);
        Show(m_progressCircleImage, true);
        // OnPanelClicked reads this back from the button and drops taps while the pack is coming
        // in.
        interactable = false;
        break;
    }
    if (m_buttonStartGame) {
        m_buttonStartGame->SetInteractable(interactable);
        if (auto* icon = m_buttonStartGame->GetGameObject().GetComponent<engine::Image>()) {
            icon->SetColor(tint);
        }
    }
}

// The ring with its outer image and the download mark exclude each other here. SetGameStatus
// switches the same images, so whichever of the two runs last decides what is seen.
void CarouselMiniGameUI::SetProgressFillAmount(bool show, float pct) {
    Show(m_imageOuter, show);
    Show(m_progressCircleImage, show);
    Show(m_downloadImage, !show);
    if (m_progressCircleImage) {
        m_progressCircleImage->SetFillAmount(pct);
    }
}

EAudioClip CarouselMiniGameUI::PlayGameVoiceover() {
    const std::string language = engine::Localization::CurrentLanguage();
    // English is the fallback for a language without a branch below.
    EAudioClip clip = m_selectedMiniGameData.englishVO;
    if (language == engine::Localization::kSpanish) {
        clip = m_selectedMiniGameData.spanishVO;
    } else if (language == engine::Localization::kPortuguese) {
        clip = m_selectedMiniGameData.portugueseVO;
    } else if (language == engine::Localization::kIndonesian) {
        clip = m_selectedMiniGameData.indonesianVO;
    }
    AudioHandler::GetInstance().Play(clip, 0.0f);
    return clip;
}

engine::CanvasGroup* CarouselMiniGameUI::canvasGroup() {
    if (!m_canvasGroup) {
        m_canvasGroup =
            engine::Ref<engine::CanvasGroup>(GetGameObject().GetComponent<engine::CanvasGroup>());
    }
    return m_canvasGroup.Get();
}

void CarouselMiniGameUI::Fade(float alpha, std::function<void()> callback) {
    engine::CanvasGroup* group = canvasGroup();
    // With no canvas group there is nothing to fade, so the callback runs at once and the caller's
    // next step still happens.
    if (!group) {
        if (callback) {
            callback();
        }
        return;
    }
    // A quick drag and release can ask for a fade in while the fade out is still running; without
    // the cancel, both would drive the same alpha.
    engine::Tweens::Cancel(*group);
    auto tween = engine::Tweens::Fade(*group, alpha, m_transitionFadeTime);
    if (callback) {
        tween.OnComplete(std::move(callback));
    }
}

void CarouselMiniGameUI::FadeTransitionIn(std::function<void()> callback) {
    Fade(1.0f, std::move(callback));
}

void CarouselMiniGameUI::FadeTransitionOut(std::function<void()> callback) {
    Fade(0.0f, std::move(callback));
}

void CarouselMiniGameUI::OnDragPanelChange(const EventCarousel_OnDragPanelChange&) {
    FadeTransitionIn();
    CarouselScrollHandler* carousel = CarouselScrollHandler::GetInstance();
    PanelHandle* centred = carousel ? carousel->GetCenteredPanel() : nullptr;
    if (auto* id = centred ? centred->GetGameObject().GetComponent<CarouselID>() : nullptr) {
        // Comes before the download lookup below, which relies on the game and label that Init
        // sets. If the centred panel has no CarouselID, the game shown before is kept.
        Init(id->miniGame());
    }
    // Drops the previous panel's download, so that OnFrame does not draw its progress over this
    // game.
    m_activeDownload.reset();
    m_isDownloading = false;
    m_isClicked = false;
    SetProgressFillAmount(false, 0.0f);
    if (m_currentAssetLabelReference && m_miniGame != EMiniGame::VIDEO) {
        // A game already downloading shows its ring and takes no tap until it ends.
        m_activeDownload = ContentHandler::GetInstance().GetActiveDownload(
            m_currentAssetLabelReference->labelString);
        if (m_activeDownload) {
            m_isDownloading = true;
            SetGameStatus(EMiniGameStatus::DOWNLOADING);
            // Has to follow SetGameStatus, which hides the outer image; this shows it again while
            // the download is unfinished.
            SetProgressFillAmount(!m_activeDownload->isDownloaded, m_activeDownload->progressInPct);
        }
    }
}

// OnDrag may have faded the overlay out before the finger came back, so it is faded in again
// although the game is the same.
void CarouselMiniGameUI::OnDragPanelUnchange(const EventCarousel_OnDragPanelUnchange&) {
    FadeTransitionIn();
    m_isClicked = false;
}

void CarouselMiniGameUI::OnDrag(const EventCarousel_OnDrag&) {
    FadeTransitionOut();
    m_isClicked = false;
}

void CarouselMiniGameUI::OnActiveDownloadChanged(const EventContent_OnActiveDownloadChanged& evt) {
    // Additions under another label are passed over; OnDragPanelChange looks up a running download
    // when its panel reaches the centre.
    if (!evt.isAdd || !m_currentAssetLabelReference || m_miniGame == EMiniGame::VIDEO ||
        evt.label != m_currentAssetLabelReference->labelString) {
        return;
    }
    m_activeDownload = ContentHandler::GetInstance().GetActiveDownload(evt.label);
    m_isDownloading = true;
    SetGameStatus(EMiniGameStatus::DOWNLOADING);
}

void CarouselMiniGameUI::OnAssetDownload(const EventContent_OnAssetDownload& evt) {
    if (!m_currentAssetLabelReference) {
        SetProgressFillAmount(false, 0.0f);
        return;
    }
    if (!evt.success || evt.label != m_currentAssetLabelReference->labelString) {
        return;
    }
    auto finish = [](CarouselMiniGameUI& ui) {
        ui.m_activeDownload.reset();
        ui.SetProgressFillAmount(false, 0.0f);
        // Runs after the ring is cleared, so that the fresh status has the last word on the
        // images.
        ui.Init(ui.m_miniGame);
        ui.m_isDownloading = false;
    };
    if (evt.assetDownload != EventContent_OnAssetDownload::EAssetDownload::DOWNLOAD) {
        finish(*this);
        return;
    }
    // The size may arrive after the overlay is gone, so the callback holds a Ref and tests it. The
    // label is copied because the member may name another game by then.
    const engine::Ref<CarouselMiniGameUI> self(this);
    const AssetLabelReference label = *m_currentAssetLabelReference;
    ContentHandler::GetInstance().GetDownloadSize(label, [self, label, finish](
                                                             std::optional<std::int64_t> size) {
        ContentHandler& content = ContentHandler::GetInstance();
        // Without a size, or with a label the table lacks, the table stays as it is. A size of 0
        // makes *size < 1 true: nothing is left to fetch, and the Init in finish can find the pack
        // loaded. A size of 2048 makes it false.
        if (size && content.AssetLabelReferenceDict().count(label.labelString) > 0) {
            content.UpdateDictionaryAt(
                label.labelString, SAssetLabelRef(*size < 1, Kavri::ConversionUtil::ToKB(*size)));
        }
        if (self) {
            finish(*self.Get());
        }
    });
}

void CarouselMiniGameUI::OnTransitionClosed(const EventSceneTransition_Closed&) {
    // The overlay outlives a transition only when the game's scene failed to load: let the
    // next tap count instead of being taken as a repeat.
    m_isClicked = false;
}

// The guards go from the screen to the game: open menus, loading panels, clickable UI under the
// finger, then the button and the repeat check. The save is not touched until they have passed.
void CarouselMiniGameUI::OnPanelClicked(const EventCarousel_OnPanelClicked&) {
    auto menus = Kavri::SO_Menu::GetInstance();
    if (menus && !menus->isMenuEmpty()) {
        return;
    }
    auto panels = Kavri::SO_LoadingPanels::GetInstance();
    if (panels && !panels->isPanelsEmpty()) {
        Kavri::EventManager::AddEvent(EventCarousel_DragMode(true));
        return;
    }
    if (m_clickableUI.IsPointerOverClickableUI()) {
        return;
    }
    // A repeated tap is dropped and clears the flag. A drag, a settled panel and a closed
    // transition clear it as well.
    if ((m_buttonStartGame && !m_buttonStartGame->Interactable()) || m_isClicked) {
        m_isClicked = false;
        return;
    }
    CarouselScrollHandler* carousel = CarouselScrollHandler::GetInstance();
    PanelHandle* centred = carousel ? carousel->GetCenteredPanel() : nullptr;
    if (!centred) {
        return;
    }
    SaveData_v01& save = SaveData_v01::GetInstance();
    // CarouselScrollHandler reads this index back at its start and passes it to LayOut to choose
    // the centre panel.
    save.SetLastPlayedMiniGameIndex(centred->id());
    save.Save();
    save.SetClickedMiniGame(m_miniGame);
    m_isClicked = true;

    ModuleAnalyticsHandler& analytics = ModuleAnalyticsHandler::GetInstance();
    if (m_miniGame == EMiniGame::VIDEO) {
        SceneTransitionLoadingPanel::LoadSceneAsync(std::string(GameData::SCENE_VIDEO_PAGE), true,
                                                    true);
        AudioHandler::GetInstance().Play(EAudioClip::BUTTON_MENU_PLAY, 0.0f);
        PlayGameVoiceover();
        analytics.SetIsInMiniGame(true, EMiniGame::VIDEO);
        return;
    }
    const std::string& label = m_selectedMiniGameData.assetLabel.labelString;
    if (OnlineConnectionHandler::GetInstance().isOnline()) {
        // Online without the pack, the tap leads to the gate instead of the game. The flag is
        // cleared so that the next tap on the panel counts.
        if (!IsLabelLoaded(label)) {
            ParentsGateMenu::Show();
            if (ParentsGateMenu* gate = ParentsGateMenu::GetInstance()) {
                gate->Init(EMenuTabToOpen::P_GAME);
            }
            m_isClicked = false;
            return;
        }
    } else if (!save.ContainsDownloadedMiniGameSetOffline(m_miniGame)) {
        return;
    }
    // Both calls load the same scene with the same extra time; they differ in who hides the
    // loading panel, the game itself or the transition.
    if (m_customHideLoadingPanelMiniGameSet.count(m_miniGame) > 0) {
        SceneTransitionLoadingPanel::LoadSceneAsyncContentCustomHideLoading(
            m_selectedMiniGameData.sceneAssetReference, kGamePreloadTime);
    } else {
        SceneTransitionLoadingPanel::LoadSceneAsyncContent(
            m_selectedMiniGameData.sceneAssetReference, kGamePreloadTime);
    }
    analytics.SetIsInMiniGame(true, m_miniGame);
    PlayGameVoiceover();
    // Keeps the carousel from following the finger during the load. StepDrag turns dragging back
    // on once menus and loading panels are both gone.
    Kavri::EventManager::AddEvent(EventCarousel_DragMode(false));
}

} // namespace Pemlo
