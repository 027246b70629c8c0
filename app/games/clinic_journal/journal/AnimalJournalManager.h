#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/clinic_journal/journal/AnimalInfoClass.h"
#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalSelectionCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalSlider.h"
#include "app/games/clinic_journal/journal/AnimalJournalTypes.h"
#include "app/games/clinic_journal/journal/SO_AnimalJournal.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "framework/audio/EAudioClip.h"
#include "framework/runtime/SceneSingleton.h"

#include <map>
#include <memory>
#include <vector>

namespace Pemlo::AnimalJournal {

class AnimalJournalInfoTable;

// The animal journal: loads every animal's pictures and clip from the pack at scene start, builds
// the selection and info screens one category per frame, keeps the targeted category and animal,
// runs the zoom and the fades between the screens, and owns the one video player and the one
// sound routine. The loads stay until the scene ends (they are released with the manager).
// The build waits until every load it requested has completed, loaded or failed; an animal
// reference that is not set is not requested and leaves its picture or clip empty.
class AnimalJournalManager : public Kavri::SceneSingleton<AnimalJournalManager> {
    ENGINE_OBJECT(AnimalJournalManager, engine::Component,
                  "Pemlo::AnimalJournal::AnimalJournalManager")
public:
    AnimalJournalManager() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    // The journal's manager while one lives, or null, without a search or a complaint: the
    // journal's pieces ask every frame, and work on their own without one.
    static AnimalJournalManager* Current() { return s_current.Get(); }

    // The carousels read the mouse instead of the touch router.
    bool UseMouseDebug = false;
    // The frame that the centred inner selection carousel turns.
    engine::Ref<engine::Transform> m_FrameBG;

    bool GetAssetsLoadad() const;
    void UpdateSelectionCarouselTargets();
    void UpdateInfoCarouselTargets();
    void SetCurrentInfoCarousel(AnimalJournalCarousel* chosenCarousel, int currentPage);
    void ApplyToButton(const std::shared_ptr<engine::VideoClip>& videoThumbnail, int index);
    void SetVideoThumbnail(const std::shared_ptr<engine::VideoClip>& clip);
    void ApplySliderSettings();
    void GoToInfo(int targetIndex);
    void GoToSelection();
    void UpdateInfoCarousel(bool isPrev);
    void UpdateCurrentInfoCarousel(bool isPrev);
    void UpdateSelectionCarousel();
    void ShowFixedUI();
    void HideFixedUI();
    void OpenInfoTable();
    void ReturnToSelection();
    void PlaySound(Kavri::AudioManager::EAudioClip audioClip, float delay,
                   engine::Button* selectedButton);
    void PlayVideo(const std::shared_ptr<engine::VideoClip>& clip);
    void ResetAudio();
    void ResetVideo();
    void StopAudioVideo();
    bool IsButtonInUse() const;
    bool OutsideDetectionRange() const;
    bool isSelectionCarouselInUse() const;
    std::shared_ptr<engine::Sprite> GetCurrentImage() const;
    std::shared_ptr<engine::VideoClip> GetCurrentVideoClip() const;
    bool GetVideoPlaying() const;
    float GetVideoCompletionRatio() const;
    void SetAudioPlaying(bool playing) { m_audioPlaying = playing; }
    bool GetAudioPlaying() const { return m_audioPlaying; }
    float GetCurrentAspect() const { return m_currentAspectRatio; }
    float GetScaleDifference() const;
    bool GetEnlargedAspectRatio() const { return m_isEnlargeAspect; }
    int GetCurrentSelectionIndex() const;
    AnimalJournalSelectionCarousel* GetSelectionCarousel() const;
    void UnloadAllAssets();
    engine::Routine CloseLoadingScreenCO();

    // The picture the info pages show while a video plays.
    const std::shared_ptr<engine::Texture2D>& GetVideoTexture() const { return m_videoPlayerRT; }
    engine::VideoPlayer* GetVideoPlayer() const { return m_vp.Get(); }

    // For tests and the screens' state.
    bool IsBuilt() const { return m_built; }
    bool InTransition() const { return m_inTransition; }
    bool OnInfoScreen() const { return m_onInfo; }
    bool IsFrameFading() const { return m_frameFading; }
    int TargetCategory() const { return m_targetCategory; }
    int TargetSelectionIndex() const { return m_targetSelectionIndex; }
    int TargetInfoIndex() const { return m_targetInfoIndex; }
    AnimalJournalCarousel* CurrentInfoCarousel() const { return m_currentInfoCarousel.Get(); }
    AnimalJournalCarousel* InfoCarousel() const { return m_infoTableCarousel.Get(); }
    AnimalJournalSlider* LeftSlider() const { return m_leftSlider.Get(); }
    AnimalJournalSlider* RightSlider() const { return m_rightSlider.Get(); }
    engine::Button* StartButton() const { return m_startButton.Get(); }
    engine::Button* ReturnToSelectionButton() const { return m_returnToSelection.Get(); }
    engine::CanvasGroup* SelectionGroup() const { return m_selectionCanvasGroup.Get(); }
    engine::CanvasGroup* InfoGroup() const { return m_infoCanvasGroup.Get(); }
    engine::CanvasGroup* BaseUIFrame() const { return m_baseUIFrame.Get(); }
    const std::vector<AnimalInfoClass>* Animals(int category) const;
    int PendingLoads() const { return m_loads.Pending(); }
    int RequestedLoads() const { return m_loads.Issued(); }
    AnimalJournalInfoTable* CurrentInfoTable() const;

private:
    engine::Routine CreateSelection();
    void LoadContentDisc();
    void CreateInfoTable(int page);
    void OnContentReady() { m_contentReady = true; }
    // The category, the selection index and the current info carousel from the carousels.
    void RetargetCategory();
    void CheckAspectRatio();
    void RescaleCanvas();
    engine::Routine GoToInfoCO(int targetIndex);
    engine::Routine GoToSelectionCO();
    engine::Routine ZoomToOptionCO();
    engine::Routine ResetZoomCO();
    engine::Routine ZoomCO(float fromSize, engine::Vector3 from, float toSize, engine::Vector3 to);
    engine::Routine SelectionFadeOut();
    engine::Routine SelectionFadeIn();
    engine::Routine ShowFixedUICO();
    engine::Routine HideFixedUICO();
    engine::Routine PlaySoundCO(Kavri::AudioManager::EAudioClip clip);
    void SetReturnButtons(bool toSelection, bool toMainMenu);
    void SetSelectionInput(bool enabled);
    const AnimalInfoClass* Record(int category, int index) const;
    AnimalJournalInfoTable* TableOf(engine::Button* button) const;

    std::shared_ptr<SO_AnimalJournal> m_animalSOList;
    // Selection screen.
    engine::Ref<engine::Canvas> m_selectionCanvas;
    engine::Ref<engine::Transform> m_selectionParent;
    engine::Ref<engine::GameObject> m_selectionUI;
    engine::Ref<AnimalJournalSelectionCarousel> m_selectionCarousel;
    std::shared_ptr<engine::Template> m_selectionContainerPrefab;
    std::shared_ptr<engine::Template> m_selectionPrefab;
    engine::Ref<engine::Button> m_startButton;
    engine::Ref<engine::GameObject> m_maskButton;
    engine::Ref<engine::CanvasGroup> m_selectionCanvasGroup;
    engine::Ref<engine::CanvasGroup> m_baseUIFrame;
    engine::Ref<engine::LocalizedText> m_baseUIText;
    // Alpha per second of the frame fade.
    float m_fadeSpeed = 4.0f;
    // Info screen.
    engine::Ref<engine::Transform> m_infoTableParent;
    engine::Ref<engine::GameObject> m_infoTableUI;
    engine::Ref<AnimalJournalCarousel> m_infoTableCarousel;
    std::shared_ptr<engine::Template> m_infoTableContainerPrefab;
    std::shared_ptr<engine::Template> m_infoTablePrefab;
    engine::Ref<engine::CanvasGroup> m_infoCanvasGroup;
    engine::Ref<AnimalJournalSlider> m_leftSlider;
    engine::Ref<AnimalJournalSlider> m_rightSlider;
    // Navigation.
    engine::Ref<engine::Button> m_returnToSelection;
    engine::Ref<engine::GameObject> m_returnToMainMenu;
    // Alpha per second of the cross-fade between the screens.
    float m_transitionSpeed = 2.0f;
    // Seconds of the white-out pause in the transitions.
    float m_whiteOutDelay = 1.0f;
    engine::Ref<engine::Animator> m_whiteLoadingScreen;
    Kavri::AudioManager::EAudioClip m_selectionAudio =
        Kavri::AudioManager::EAudioClip::SFX_DIARY_PAGENEXT;
    Kavri::AudioManager::EAudioClip m_interactionAudio =
        Kavri::AudioManager::EAudioClip::SFX_DIARY_PAGEPREV;
    // Orthographic size when zoomed in on the start button.
    float m_zoomedSize = 3.0f;
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;
    // Size of the picture the video draws into (pixels).
    int m_videoWidth = 320;
    int m_videoHeight = 180;
    engine::Ref<engine::VideoPlayer> m_vp;

    // Runtime state.
    std::map<int, std::vector<AnimalInfoClass>> m_animalDict;
    std::vector<engine::ContentRef> m_loadedAssets;
    bool m_loadedAllAssets = false;
    std::map<int, std::shared_ptr<engine::Sprite>> m_bgDict;
    AssetLoads m_loads{"AnimalJournal"};
    engine::ContentHandle<bool> m_initHandle;
    bool m_contentReady = false;
    engine::RoutineHandle m_fadeRoutine;
    bool m_frameFading = false;
    engine::Ref<AnimalJournalCarousel> m_currentInfoCarousel;
    int m_targetCategory = 0;
    int m_targetSelectionIndex = 0;
    int m_targetInfoIndex = 0;
    engine::Ref<engine::Transform> m_targetButton;
    engine::Vector3 m_defaultCameraPos;
    float m_defaultSize = 5.4f;
    int m_currentScreenWidth = 1920;
    int m_currentScreenHeight = 1080;
    float m_defaultAspectRatio = 16.0f / 9.0f;
    float m_currentAspectRatio = 16.0f / 9.0f;
    bool m_isEnlargeAspect = false;
    engine::Vector3 m_defaultCanvasScale{1.0f, 1.0f, 1.0f};
    bool m_audioPlaying = false;
    engine::RoutineHandle m_currentRoutine;
    bool m_soundStarted = false;
    engine::Ref<engine::Button> m_InteractedButton;
    std::shared_ptr<engine::Texture2D> m_videoPlayerRT;
    bool m_built = false;
    static inline engine::Ref<AnimalJournalManager> s_current;
    bool m_inTransition = false;
    bool m_onInfo = false;

    ENGINE_FIELDS(UseMouseDebug, m_FrameBG, m_animalSOList, m_selectionCanvas, m_selectionParent,
                  m_selectionUI, m_selectionCarousel, m_selectionContainerPrefab, m_selectionPrefab,
                  m_startButton, m_maskButton, m_selectionCanvasGroup, m_baseUIFrame, m_baseUIText,
                  m_fadeSpeed, m_infoTableParent, m_infoTableUI, m_infoTableCarousel,
                  m_infoTableContainerPrefab, m_infoTablePrefab, m_infoCanvasGroup, m_leftSlider,
                  m_rightSlider, m_returnToSelection, m_returnToMainMenu, m_transitionSpeed,
                  m_whiteOutDelay, m_whiteLoadingScreen, m_selectionAudio, m_interactionAudio,
                  m_zoomedSize, m_defaultScreenWidth, m_defaultScreenHeight, m_videoWidth,
                  m_videoHeight, m_vp)
    ENGINE_METHODS(GoToSelection, UpdateInfoCarousel, UpdateCurrentInfoCarousel)
};

} // namespace Pemlo::AnimalJournal
