/*
 * Declares the hub that the clinic's other objects reach through the scene singleton. Injury slots
 * and the guide popup call in to open close-ups, play sounds, restart the idle guide and fetch
 * sprites, while heal counts come back as events taken by InjuryUpdate. Longer work is declared as
 * routines (the CO methods), with m_loading, m_zooming, m_returning and m_hasWon as shared state
 * that callers read through IsBusy. Members up to m_mainCamera are set up from outside through
 * ENGINE_FIELDS; those after it are runtime state.
 */
#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/clinic_journal/clinic/AnimalVetEvents.h"
#include "app/games/clinic_journal/clinic/AnimalVetGuidePopup.h"
#include "app/games/clinic_journal/clinic/AnimalVetMiniGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"
#include "app/games/clinic_journal/clinic/AnimalVetTypes.h"
#include "app/games/clinic_journal/clinic/SAnimalVetMinigameVariable.h"
#include "app/games/clinic_journal/clinic/SO_ToolSprites.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "framework/audio/EAudioClip.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo {
class VictoryAnimation;
}

namespace Pemlo::AnimalVet {

class AnimalVetClickManager;
class AnimalVetGuidePopup;
class AnimalVetInjurySlot;
class AnimalVetInjurySpawner;
class AnimalVetMiniGameManager;
class AnimalVetToolKey;
class AnimalVetTrash;
class SO_ToolSprites;

// One patient: its name, its template (an AnimalVetInjurySpawner on the root) and its two
// backgrounds.
struct SAnimalVetAssetReference {
    ENGINE_RECORD(SAnimalVetAssetReference, "Pemlo::AnimalVet::SAnimalVetAssetReference")
    std::string Title;
    // These three are content references, not templates. The manager has one slot for a loaded
    // patient template and one for a loaded background, so of the two backgrounds only one can be
    // held at a time.
    engine::ContentRef AnimalPrefab;
    engine::ContentRef Background16Prefab;
    engine::ContentRef Background4Prefab;
    // The picture on the patient's selection card.
    std::shared_ptr<engine::Sprite> Thumbnail;
    ENGINE_FIELDS(Title, AnimalPrefab, Background16Prefab, Background4Prefab, Thumbnail)
};

// Pairs a tool type with the template that stands for it; SpawnTool is asked by type. An entry
// whose type is left unset counts as SOAP.
struct AnimalToolData {
    ENGINE_RECORD(AnimalToolData, "Pemlo::AnimalVet::AnimalToolData")
    EToolType toolType = EToolType::SOAP;
    std::shared_ptr<engine::Template> toolPrefab;
    ENGINE_FIELDS(toolType, toolPrefab)
};

// The clinic's flow: the selection pages, loading and placing a patient, the injury count, the
// idle guide, the zoom into and out of close-ups, the win and the return to the selection.
// It owns the loads of the patient on the table: they are released on the return to the
// selection and when the manager goes, and only one patient loads at a time.
class AnimalVetGameManager : public Kavri::SceneSingleton<AnimalVetGameManager> {
    ENGINE_OBJECT(AnimalVetGameManager, engine::Component, "Pemlo::AnimalVet::AnimalVetGameManager")
public:
    AnimalVetGameManager() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;

    bool pageLoaded = false;

    void LoadCharacterContent(int index);
    void ReturnToSelection();
    // Injury slots of type MOUTH and INTERNAL call this with themselves, their mini-game template
    // and their tools, after they have made the click manager let go of the held tool.
    void OpenScreen(AnimalVetInjurySlot* injuryPosition,
                    const std::shared_ptr<engine::Template>& levelPrefab,
                    const std::shared_ptr<engine::Template>& levelTools);
    void CloseScreen(bool isComplete);
    AnimalVetToolKey* SpawnTool(EToolType targetType);
    void RemoveTool();
    AnimalVetToolKey* SpawnNewTool(AnimalVetToolKey& toolToClone, engine::Vector3 spawnPosition);
    // The tool is optional: slots pass null when no tool is behind the sound, as with taps on a
    // trap or something dropped in the trash.
    void PlaySFX(Kavri::AudioManager::EAudioClip clip, AnimalVetToolKey* toolUsed = nullptr);
    // Start and stop come as a pair with the same clip. A slot that begins a loop has to send the
    // stop itself, also when it is disabled or destroyed halfway.
    void PlayLoopSFX(Kavri::AudioManager::EAudioClip clip, bool start);
    // Slots call this whenever healing moves on, so that the idle hint does not come up while the
    // player is making progress.
    void ResetTutorialDelay();
    void SetGuidePauseBool(bool isPaused) { m_pauseGuideTimer = isPaused; }
    bool GetTutorialTimerPaused() const { return m_pauseGuideTimer; }
    void ShowPopupAt(AnimalVetInjurySlot* injury);
    void ShowPopup();
    void ShowAllPopup();

    // The getters below hand out plain pointers that can be null, for instance when no patient is
    // on the table. Callers test them before use and should not keep them across frames.
    AnimalVetMiniGameManager* GetPuzzleManager() const { return m_miniGameScreen.Get(); }
    AnimalVetInjurySpawner* GetCurrentAnimal() const { return m_currentCharacter.Get(); }
    SO_ToolSprites* GetSpriteRefSO() const { return m_toolSpriteReferenceSO.get(); }
    engine::GameObject* GetPopupGuide() const;

    // For tests.
    bool IsLoading() const { return m_loading; }
    // True as long as any one of the four phases runs: a zoom alone is enough, and a won patient
    // keeps the clinic busy until m_hasWon is cleared.
    bool IsBusy() const { return m_loading || m_zooming || m_returning || m_hasWon; }
    bool HasWon() const { return m_hasWon; }
    bool IsZooming() const { return m_zooming; }
    int CurrentInjuryCount() const { return m_currentInjuryCount; }
    int AnimalCount() const { return static_cast<int>(m_characterPrefabReferenceList.size()); }
    int PendingLoads() const { return m_loads.Pending(); }
    int LoadHandleCount() const { return m_loads.Issued(); }
    bool IsCovered() const;
    bool HasVictoryAnimation() const;
    // Returns the live list, not a copy. Its entries are weak in use: test each one before
    // following it, and do not hold the reference while the list may change.
    const std::vector<engine::Ref<AnimalVetInjurySlot>>& ActiveInjuries() const {
        return m_activeInjuryList;
    }
    int HealedAnimals() const { return m_healedAnimals; }
    float StartCameraSize() const { return m_startCameraFOV; }
    const engine::Vector3& StartCameraPosition() const { return m_startCameraPos; }
    engine::GameObject* LevelSelection() const { return m_levelSelection.Get(); }
    engine::GameObject* ReturnToSelectionButton() const { return m_returnToSelectionButton.Get(); }

private:
    void BuildSelectionPages();
    void ReleaseLoads();
    // Takes the event that a slot's HealInjury raises outside a close-up. A slot raises its count
    // only once, so one event stands for one injury; heals inside a close-up use a separate event
    // and do not arrive here.
    void InjuryUpdate(const EventAnimalVet_UpdateInjuryCount& evt);
    void OnWin(const EventAnimalVet_OnWin& evt);
    void ShowCover();
    engine::Routine FadeCoverCO();
    engine::Routine SpawnCharacterCO();
    engine::Routine WinCO();
    engine::Routine ReturnCO();
    engine::Routine GuideCO();
    engine::Routine TourCO(bool all);
    // The templates are taken by value on purpose: a routine outlives the call that started it,
    // and a reference parameter could dangle after the first wait. OpenScreen itself can take
    // references because it is an ordinary call.
    engine::Routine OpenScreenCO(std::shared_ptr<engine::Template> levelPrefab,
                                 std::shared_ptr<engine::Template> levelTools);
    engine::Routine CloseScreenCO(bool isComplete);
    // Both ends of the move are passed in, for the camera position, the camera size and the UI
    // value alike. Swapping the ends gives the opposite zoom.
    engine::Routine ZoomCO(engine::Vector3 fromPos, float fromSize, engine::Vector3 toPos,
                           float toSize, float fromUi, float toUi);
    void PruneHealed();

    std::vector<SAnimalVetAssetReference> m_characterPrefabReferenceList;
    // Upper limit of patient cards on a page: at 3, seven patients need three pages.
    int m_maxSlotPerPage = 3;
    std::shared_ptr<engine::Template> m_levelSelectPrefab;
    engine::Ref<engine::Transform> m_levelSelectGroup;
    engine::Ref<engine::GameObject> m_levelSelection;
    // World distance between two selection pages (they stand one under the other).
    float m_pageSpacing = 3.6f;
    engine::Ref<engine::Transform> m_CharacterSlot;
    engine::Ref<engine::Transform> m_CharacterBGSlot;
    engine::Ref<engine::GameObject> m_returnToSelectionButton;
    engine::Ref<engine::Animator> m_whiteLoadingScreen;
    engine::Ref<AnimalVetMiniGameManager> m_miniGameScreen;
    engine::Ref<engine::Transform> m_miniGameUI;
    engine::Ref<AnimalVetTrash> m_trashcan;
    std::vector<AnimalToolData> m_toolDataList;
    engine::Ref<engine::Transform> m_toolUIGroup;
    engine::Ref<engine::Transform> m_toolContainer;
    engine::Ref<engine::Transform> m_winAnimSpawnPosition;
    engine::Ref<AnimalVetGuidePopup> m_popupGuide;
    std::shared_ptr<SO_ToolSprites> m_toolSpriteReferenceSO;
    // Idle seconds before the guide shows, and seconds it stays up.
    float m_guideIntervals = 10.0f;
    float m_guideDelays = 5.0f;
    // 1920 / 1080 is about 1.78, the same 16:9 ratio that m_defaultAspectRatio starts with.
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;
    engine::Ref<engine::Camera> m_mainCamera;

    // Runtime state.
    std::vector<engine::ContentRef> m_loadedAssetList;
    AssetLoads m_loads{"AnimalVet"};
    // Loads that brought a template without objects: the patient cannot be built either.
    int m_emptyLoads = 0;
    // Shared ownership: a template stays alive while it is held here, even after other holders
    // have let it go.
    std::shared_ptr<engine::Template> m_loadedAnimalPrefab;
    std::shared_ptr<engine::Template> m_loadedAnimalBG;
    engine::Ref<AnimalVetInjurySpawner> m_currentCharacter;
    engine::Ref<engine::GameObject> m_currentCharacterBG;
    int m_currentInjuryCount = 0;
    std::vector<engine::Ref<AnimalVetInjurySlot>> m_activeInjuryList;
    std::vector<SAnimalVetMinigameVariable> m_miniGameSetupList;
    SAnimalVetMinigameVariable m_currentMiniGameSetup;
    engine::Ref<AnimalVetInjurySlot> m_currentInjury;
    engine::Vector3 m_startCameraPos;
    // Handed out by StartCameraSize, so despite its name it is a camera size and not an angle.
    float m_startCameraFOV = 5.4f;
    float m_currentAspectRatio = 16.0f / 9.0f;
    float m_defaultAspectRatio = 16.0f / 9.0f;
    bool m_isEnlargeAspect = false;
    bool m_hasWon = false;
    engine::Ref<VictoryAnimation> m_winAnim;
    engine::RoutineHandle m_guideRoutine;
    bool m_pauseGuideTimer = false;
    // Starts at the same 10 seconds as the default of m_guideIntervals.
    float m_guideTimer = 10.0f;
    engine::Ref<AnimalVetInjurySlot> m_guideShown;
    // These three flags, together with m_hasWon, make up IsBusy. A routine that sets one has to
    // clear it on every way out, or the clinic stays busy.
    bool m_loading = false;
    bool m_zooming = false;
    bool m_returning = false;
    int m_healedAnimals = 0;

    // Lists the set-up members only. Runtime state, and pageLoaded, are left out and start from
    // their initialisers.
    ENGINE_FIELDS(m_characterPrefabReferenceList, m_maxSlotPerPage, m_levelSelectPrefab,
                  m_levelSelectGroup, m_levelSelection, m_pageSpacing, m_CharacterSlot,
                  m_CharacterBGSlot, m_returnToSelectionButton, m_whiteLoadingScreen,
                  m_miniGameScreen, m_miniGameUI, m_trashcan, m_toolDataList, m_toolUIGroup,
                  m_toolContainer, m_winAnimSpawnPosition, m_popupGuide, m_toolSpriteReferenceSO,
                  m_guideIntervals, m_guideDelays, m_defaultScreenWidth, m_defaultScreenHeight,
                  m_mainCamera)
    ENGINE_METHODS(ReturnToSelection, ShowPopup, ShowAllPopup)
};

} // namespace Pemlo::AnimalVet
