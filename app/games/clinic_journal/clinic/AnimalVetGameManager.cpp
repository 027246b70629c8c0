/*
 * Runs the clinic from the choice of a patient to the win and back. It builds the selection, loads
 * and spawns a patient, opens and closes close-ups and times the guide. The long steps are
 * routines guarded by shared flags: m_loading while a patient loads, pageLoaded while one is on
 * the table, m_zooming while a close-up opens or closes, and m_returning while the table is
 * cleared. Healing arrives as events: InjuryUpdate counts down and raises the win at zero, and
 * WinCO ends in ReturnToSelection.
 */
#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"

#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/clinic_journal/clinic/AnimalVetCharacterSelect.h"
#include "app/games/clinic_journal/clinic/AnimalVetClickManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetGuidePopup.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySpawner.h"
#include "app/games/clinic_journal/clinic/AnimalVetMiniGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetToolKey.h"
#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"
#include "app/games/clinic_journal/clinic/SO_ToolSprites.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(SAnimalVetAssetReference)
ENGINE_REGISTER(AnimalToolData)
ENGINE_REGISTER(AnimalVetGameManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
// The zoom in and the zoom out each take this long, as ZoomCO divides the elapsed time by it.
constexpr float kZoomSeconds = 1.0f;
constexpr float kCloseUpScale = 0.5f;
} // namespace

void AnimalVetGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    if (!m_mainCamera) {
        m_mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    if (m_mainCamera) {
        // The camera's resting size and position, taken before any zoom. OpenScreenCO starts from
        // them and CloseScreenCO returns to them, so they must not be read again while zoomed in.
        m_startCameraFOV = m_mainCamera->OrthographicSize();
        m_startCameraPos = m_mainCamera->GetTransform().Position();
    }
    if (m_miniGameScreen) {
        m_miniGameScreen->GetGameObject().SetActive(false);
    }
    if (m_miniGameUI) {
        m_miniGameUI->GetGameObject().SetActive(false);
    }
    // At least 1 each way, so a size reported as zero cannot lead to a division by zero.
    const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
    m_currentAspectRatio = width / height;
    m_defaultAspectRatio = static_cast<float>(std::max(1, m_defaultScreenWidth)) /
                           static_cast<float>(std::max(1, m_defaultScreenHeight));
    // True when the screen is narrower for its height than the default. With a default of 1920 x
    // 1080 (1.78), a 1024 x 768 screen (1.33) sets it. It also selects the background and resizes
    // the selection grid.
    m_isEnlargeAspect = m_currentAspectRatio < m_defaultAspectRatio;
    if (m_miniGameScreen) {
        float scale = kCloseUpScale;
        if (m_isEnlargeAspect) {
            // For the 1.33 and 1.78 above the factor is 0.75, so the close-up's scale drops from
            // 0.5 to 0.375 and fits the narrower view.
            scale *= m_currentAspectRatio / m_defaultAspectRatio;
        }
        m_miniGameScreen->GetTransform().SetLocalScale({scale, scale, scale});
    }
    engine::Time::SetTargetFrameRate(30);
    // Patients are loaded as content later; a system that is already running is left as it is.
    if (!engine::ContentSystem::IsInitialized()) {
        engine::ContentSystem::Initialize();
    }
}

void AnimalVetGameManager::OnStarted() {
    SceneSingleton::OnStarted();
    BuildSelectionPages();
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::CHOOSE_ANIMAL);
    }
}

void AnimalVetGameManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    // Both listeners must be removed again in OnDisabled, or events would still reach a disabled
    // manager.
    Kavri::EventManager::AddListener(this, &AnimalVetGameManager::OnWin);
    Kavri::EventManager::AddListener(this, &AnimalVetGameManager::InjuryUpdate);
}

void AnimalVetGameManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &AnimalVetGameManager::OnWin);
    Kavri::EventManager::RemoveListener(this, &AnimalVetGameManager::InjuryUpdate);
}

void AnimalVetGameManager::OnDestroyed() {
    // Leaving the scene with a patient on the table lets go of its loads too.
    ReleaseLoads();
    SceneSingleton::OnDestroyed();
}

void AnimalVetGameManager::OnFrame() {
    SceneSingleton::OnFrame();
}

// Makes one copy of the page template for each group of perPage patients and fills its slots in
// list order.
void AnimalVetGameManager::BuildSelectionPages() {
    if (!m_levelSelectPrefab || !m_levelSelectPrefab->Root() || !m_levelSelectGroup) {
        engine::Log::Error("[AnimalVet] no selection page template or page group; check the "
                           "clinic's scene");
        return;
    }
    // At least 1, because the page count is divided by it.
    const int perPage = std::max(1, m_maxSlotPerPage);
    const int animals = static_cast<int>(m_characterPrefabReferenceList.size());
    // Rounds up: 7 patients at 3 a page give (7 + 2) / 3 = 3 pages, and no patients give none.
    const int pages = (animals + perPage - 1) / perPage;
    const engine::GameObject& pageTemplate = *m_levelSelectPrefab->Root();
    for (int p = 0; p < pages; ++p) {
        engine::GameObject* page = engine::Instantiate(pageTemplate, m_levelSelectGroup.Get());
        if (!page) {
            continue;
        }
        engine::Transform& pageTransform = page->GetTransform();
        if (!page->GetComponent<engine::RectTransform>()) {
            // World pages stand one under the other.
            pageTransform.SetLocalPosition({0.0f, -m_pageSpacing * static_cast<float>(p), 0.0f});
        }
        // Also stops at the children the page really has, so the template needs at least perPage
        // children for every patient to get a slot.
        for (int s = 0; s < perPage && s < static_cast<int>(pageTransform.ChildCount()); ++s) {
            engine::GameObject& slot =
                pageTransform.GetChild(static_cast<std::size_t>(s))->GetGameObject();
            // Runs on across the pages: with 3 a page, slot 0 of page 2 is 0 + 2 * 3 = 6.
            const int index = s + p * perPage;
            if (index < animals) {
                const std::string& title =
                    m_characterPrefabReferenceList[static_cast<std::size_t>(index)].Title;
                slot.SetName(title);
                if (auto* select = slot.GetComponentInChildren<AnimalVetCharacterSelect>(true)) {
                    // This index comes back through LoadCharacterContent on a click, so it has to
                    // match the list's order.
                    select->Init(title, index);
                    select->SetPicture(
                        m_characterPrefabReferenceList[static_cast<std::size_t>(index)].Thumbnail);
                }
            } else {
                // Hides what is left over on the last page: with 7 patients at 3 a page, slots 1
                // and 2 of page 2.
                slot.SetActive(false);
            }
        }
        if (auto* grid = page->GetComponent<engine::GridLayoutGroup>(); grid && m_isEnlargeAspect) {
            grid->SetCellSize(grid->CellSize() * m_currentAspectRatio);
        }
    }
}

// Starts loading the patient and its background, then returns without waiting for them. WhenDone
// starts SpawnCharacterCO, which checks the outcome and builds the table.
void AnimalVetGameManager::LoadCharacterContent(int index) {
    if (index < 0 || index >= static_cast<int>(m_characterPrefabReferenceList.size())) {
        engine::Log::ErrorF("[AnimalVet] no patient {} (the clinic has {})", index,
                            m_characterPrefabReferenceList.size());
        return;
    }
    // One patient at a time: a second tap while one loads would put two on the table.
    if (m_loading || pageLoaded) {
        return;
    }
    // Set before any load starts, so further taps are refused from here on. SpawnCharacterCO
    // clears it on success and on failure.
    m_loading = true;
    // Lets go of the previous patient's templates before the new ones arrive in the same members.
    ReleaseLoads();
    const SAnimalVetAssetReference& entry =
        m_characterPrefabReferenceList[static_cast<std::size_t>(index)];
    m_emptyLoads = 0;
    // The callbacks can run after this function has returned, so they hold a Ref to test and their
    // own copy of the reference.
    engine::Ref<AnimalVetGameManager> self(this);
    auto load = [&](const engine::ContentRef& reference, bool animal) {
        m_loads.Load<engine::Template>(
            reference, [self, animal, reference](std::shared_ptr<engine::Template> loaded) {
                if (!self) {
                    return;
                }
                // A template can arrive without a root. It is counted here, and SpawnCharacterCO
                // treats that count like a failed load.
                if (!loaded->Root()) {
                    ++self->m_emptyLoads;
                    engine::Log::ErrorF("[AnimalVet] '{}' is an empty template", reference.address);
                    return;
                }
                self->m_loadedAssetList.push_back(reference);
                (animal ? self->m_loadedAnimalPrefab : self->m_loadedAnimalBG) = std::move(loaded);
            });
    };
    // Raised before the loads start, so the selection is already hidden however soon they finish;
    // SpawnCharacterCO fades it out.
    ShowCover();
    load(entry.AnimalPrefab, true);
    load(m_isEnlargeAspect ? entry.Background4Prefab : entry.Background16Prefab, false);
    // Asked for after both loads were added, so it waits for the pair.
    m_loads.WhenDone([self] {
        if (self) {
            self->StartRoutine(self->SpawnCharacterCO());
        }
    });
}

// Releases the templates only. The patient and background made from them are separate objects,
// which ReturnCO destroys.
void AnimalVetGameManager::ReleaseLoads() {
    m_loads.ReleaseAll();
    m_loadedAssetList.clear();
    m_loadedAnimalPrefab = nullptr;
    m_loadedAnimalBG = nullptr;
}

bool AnimalVetGameManager::IsCovered() const {
    return m_whiteLoadingScreen && m_whiteLoadingScreen->GetGameObject().ActiveSelf();
}

bool AnimalVetGameManager::HasVictoryAnimation() const {
    return static_cast<bool>(m_winAnim);
}

engine::GameObject* AnimalVetGameManager::GetPopupGuide() const {
    return m_popupGuide ? &m_popupGuide->GetGameObject() : nullptr;
}

void AnimalVetGameManager::ShowCover() {
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(true);
    }
}

// Ends at once when there is no active cover, so callers can wait on it without testing first.
engine::Routine AnimalVetGameManager::FadeCoverCO() {
    if (!IsCovered()) {
        co_return;
    }
    m_whiteLoadingScreen->SetBool("FadeOut", true);
    // The object has to stay active while the fade plays, so it is switched off only after this
    // wait.
    co_await engine::WaitSeconds(0.3);
    // Tested again, because the cover may have been destroyed during the wait.
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(false);
    }
}

// Builds the table behind the cover and fades the cover last. Both early exits must release the
// loads and clear m_loading, or LoadCharacterContent would refuse the next choice.
engine::Routine AnimalVetGameManager::SpawnCharacterCO() {
    // A patient whose template or background failed is not built from nothing: the child is
    // back on the selection to choose again.
    if (!m_loadedAnimalPrefab || m_loads.Failed() > 0 || m_emptyLoads > 0) {
        ReleaseLoads();
        m_loading = false;
        co_await FadeCoverCO();
        co_return;
    }
    engine::GameObject* animal =
        engine::Instantiate(*m_loadedAnimalPrefab->Root(), m_CharacterSlot.Get());
    m_currentCharacter = engine::Ref<AnimalVetInjurySpawner>(
        animal ? animal->GetComponent<AnimalVetInjurySpawner>() : nullptr);
    if (!m_currentCharacter) {
        engine::Log::Error("[AnimalVet] the patient's template has no AnimalVetInjurySpawner on "
                           "its root; check the clinic's pack");
        if (animal) {
            // Nothing keeps a reference to this copy once the routine ends, so it has to be
            // destroyed here.
            engine::Destroy(animal);
        }
        ReleaseLoads();
        m_loading = false;
        co_await FadeCoverCO();
        co_return;
    }
    if (m_loadedAnimalBG) {
        m_currentCharacterBG = engine::Ref<engine::GameObject>(
            engine::Instantiate(*m_loadedAnimalBG->Root(), m_CharacterBGSlot.Get()));
    }
    // The number of injuries still to heal; InjuryUpdate takes one off for each event and raises
    // the win at zero.
    m_currentInjuryCount = m_currentCharacter->SetupInjuries();
    if (m_returnToSelectionButton) {
        m_returnToSelectionButton->SetActive(true);
    }
    if (AnimalVetClickManager* clicks = AnimalVetClickManager::GetInstance()) {
        clicks->SetupPages();
    }
    if (m_trashcan) {
        m_trashcan->HideTrash();
    }
    if (m_levelSelection) {
        m_levelSelection->SetActive(false);
    }
    m_hasWon = false;
    // Lets touches, injury events and the return through, so it is set only once the patient and
    // its injuries exist.
    pageLoaded = true;
    m_loading = false;
    // Separate from the count above: this list is what the guide and the tour choose their
    // injuries from.
    m_activeInjuryList.clear();
    for (AnimalVetInjurySlot* slot : m_currentCharacter->GetActiveInjuries()) {
        m_activeInjuryList.emplace_back(slot);
    }
    // An earlier guide must stop first, or two would share one timer and one popup.
    if (m_guideRoutine.Valid()) {
        StopRoutine(m_guideRoutine);
    }
    m_guideRoutine = StartRoutine(GuideCO());
    co_await FadeCoverCO();
}

// Walks backwards, because erasing moves the later entries down; a forward walk would skip the
// entry after each one removed.
void AnimalVetGameManager::PruneHealed() {
    for (std::size_t i = m_activeInjuryList.size(); i-- > 0;) {
        if (!m_activeInjuryList[i] || m_activeInjuryList[i]->GetHealBool()) {
            m_activeInjuryList.erase(m_activeInjuryList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void AnimalVetGameManager::InjuryUpdate(const EventAnimalVet_UpdateInjuryCount&) {
    // An event that comes with no patient on the table must not touch the count.
    if (!pageLoaded) {
        return;
    }
    m_currentInjuryCount -= 1;
    PruneHealed();
    if (m_currentInjuryCount <= 0) {
        // The grab is dropped before the win is raised, so no tool stays in hand during the
        // celebration.
        if (AnimalVetClickManager* clicks = AnimalVetClickManager::GetInstance()) {
            clicks->ClearObjects();
        }
        Kavri::EventManager::AddEvent(EventAnimalVet_OnWin{});
    }
}

void AnimalVetGameManager::OnWin(const EventAnimalVet_OnWin&) {
    // A repeated win event would start a second WinCO and count the same animal twice. The flag is
    // cleared by ReturnCO and by the next spawn.
    if (m_hasWon) {
        return;
    }
    m_hasWon = true;
    StartRoutine(WinCO());
}

// The pose comes at once, the sounds and the animation after 1 second, and the return after a
// further 4.5 seconds.
engine::Routine AnimalVetGameManager::WinCO() {
    // Hidden first, so the child cannot leave by it while the celebration runs.
    if (m_returnToSelectionButton) {
        m_returnToSelectionButton->SetActive(false);
    }
    if (m_currentCharacter) {
        m_currentCharacter->WinPose();
    }
    co_await engine::WaitSeconds(1.0);
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    const engine::Vector3 at =
        m_winAnimSpawnPosition ? m_winAnimSpawnPosition->Position() : engine::Vector3::Zero();
    m_winAnim = engine::Ref<VictoryAnimation>(VictoryAnimation::Create(nullptr, at));
    if (m_winAnim) {
        m_winAnim->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(4.5);
    // Tested again, as the animation may have gone during the wait.
    if (m_winAnim) {
        engine::Destroy(&m_winAnim->GetGameObject());
    }
    ++m_healedAnimals;
    ReturnToSelection();
}

void AnimalVetGameManager::ReturnToSelection() {
    // pageLoaded stays true through the wait in ReturnCO, so m_returning is what stops a second
    // call from starting another clean-up.
    if (m_returning || !pageLoaded) {
        return;
    }
    m_returning = true;
    if (m_guideRoutine.Valid()) {
        // Stopped before the patient is destroyed, so the guide cannot choose one of its injuries
        // halfway through.
        StopRoutine(m_guideRoutine);
        m_guideRoutine = {};
    }
    StartRoutine(ReturnCO());
}

engine::Routine AnimalVetGameManager::ReturnCO() {
    ShowCover();
    // Gives the cover a moment to appear before the table is taken apart behind it.
    co_await engine::WaitSeconds(0.1);
    ReleaseLoads();
    if (m_levelSelection) {
        m_levelSelection->SetActive(true);
    }
    if (m_currentCharacter) {
        engine::Destroy(&m_currentCharacter->GetGameObject());
    }
    if (m_currentCharacterBG) {
        engine::Destroy(m_currentCharacterBG.Get());
    }
    m_currentCharacter = {};
    m_currentCharacterBG = {};
    if (m_miniGameScreen) {
        m_miniGameScreen->ClearTemplateSlots();
    }
    // OpenScreenCO looks entries up by name, so this patient's must not be left for the next one.
    m_miniGameSetupList.clear();
    m_currentMiniGameSetup = {};
    m_activeInjuryList.clear();
    if (m_popupGuide) {
        m_popupGuide->ShowPopup(false);
    }
    if (AnimalVetClickManager* clicks = AnimalVetClickManager::GetInstance()) {
        clicks->HidePages();
    }
    if (m_returnToSelectionButton) {
        m_returnToSelectionButton->SetActive(false);
    }
    if (m_trashcan) {
        m_trashcan->ClearTrash();
        m_trashcan->HideTrash();
    }
    if (AnimalVetClickManager* clicks = AnimalVetClickManager::GetInstance()) {
        // Three steps clear the hands: the held tool and its button, then any other grab, then
        // whatever tools RemoveTool still finds in the container.
        clicks->ReleaseGrabbedTool(false, false);
        clicks->ClearObjects();
    }
    RemoveTool();
    // Cleared only after the table is empty, because from here on LoadCharacterContent accepts a
    // new patient.
    pageLoaded = false;
    m_hasWon = false;
    m_returning = false;
    // A loop still playing when the child leaves would otherwise go on over the selection.
    AudioHandler::GetInstance().StopChannel(Kavri::AudioManager::EAudioChannel::SFX_LOOP);
    co_await FadeCoverCO();
}

void AnimalVetGameManager::OpenScreen(AnimalVetInjurySlot* injuryPosition,
                                      const std::shared_ptr<engine::Template>& levelPrefab,
                                      const std::shared_ptr<engine::Template>& levelTools) {
    // A request made while another close-up opens or closes is refused here too, through
    // m_zooming.
    if (!injuryPosition || !levelPrefab || !levelPrefab->Root() || !m_miniGameScreen || m_zooming) {
        engine::Log::Error("[AnimalVet] a close-up needs its injury, its template and the "
                           "close-up screen; check the clinic's pack");
        return;
    }
    // The guide stays paused for as long as the close-up is open; CloseScreen resumes it.
    m_pauseGuideTimer = true;
    if (m_popupGuide) {
        m_popupGuide->ShowPopup(false);
    }
    // Kept for both routines: OpenScreenCO aims the camera at it, and CloseScreenCO gives it the
    // result.
    m_currentInjury = engine::Ref<AnimalVetInjurySlot>(injuryPosition);
    StartRoutine(OpenScreenCO(levelPrefab, levelTools));
}

// Moves the camera, its size and the close-up UI's scale with one shared t, so they stay in step.
// For a size going from 5 to 2.5, t = 0.5 gives 3.75.
engine::Routine AnimalVetGameManager::ZoomCO(engine::Vector3 fromPos, float fromSize,
                                             engine::Vector3 toPos, float toSize, float fromUi,
                                             float toUi) {
    // Ends on the target exactly: the last step is taken with t = 1.
    float elapsed = 0.0f;
    while (true) {
        const float t = engine::Mathf::Clamp(elapsed / kZoomSeconds, 0.0f, 1.0f);
        if (m_mainCamera) {
            m_mainCamera->GetTransform().SetPosition(engine::Vector3::Lerp(fromPos, toPos, t));
            m_mainCamera->SetOrthographicSize(fromSize + (toSize - fromSize) * t);
        }
        if (m_miniGameUI) {
            const float s = fromUi + (toUi - fromUi) * t;
            m_miniGameUI->SetLocalScale({s, s, s});
        }
        if (t >= 1.0f) {
            break;
        }
        co_await engine::EndOfFrame();
        // Added after the step, so the first pass runs with t = 0 and puts the start values in
        // place.
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

// The templates are taken by value, so the routine keeps its own hold on them across its waits.
engine::Routine AnimalVetGameManager::OpenScreenCO(std::shared_ptr<engine::Template> levelPrefab,
                                                   std::shared_ptr<engine::Template> levelTools) {
    // Stays set until the close-up has been built or resumed, not just while the camera moves, so
    // that neither another opening nor a close can cut in.
    m_zooming = true;
    AnimalVetClickManager* clicks = AnimalVetClickManager::GetInstance();
    if (clicks) {
        // Switched before the zoom, so a press already follows the close-up's rules and the tool
        // bar gives out no tool.
        clicks->StartMiniGame(true);
    }
    if (m_returnToSelectionButton) {
        m_returnToSelectionButton->SetActive(false);
    }
    m_miniGameScreen->GetGameObject().SetActive(true);
    if (m_miniGameUI) {
        m_miniGameUI->GetGameObject().SetActive(true);
    }
    const engine::Vector3 injury =
        m_currentInjury ? m_currentInjury->GetTransform().Position() : engine::Vector3::Zero();
    const float fromSize = m_mainCamera ? m_mainCamera->OrthographicSize() : m_startCameraFOV;
    // Follows the injury in x and y but keeps the camera's resting depth. The zoom ends at half
    // the current size, which shows things twice as large.
    const engine::Vector3 target(injury.x, injury.y, m_startCameraPos.z);
    // Zoom from where the camera rests, so repeated close-ups never drift.
    co_await ZoomCO(m_startCameraPos, m_startCameraFOV, target, fromSize * 0.5f, 0.0f, 1.0f);
    if (m_toolUIGroup) {
        m_toolUIGroup->GetGameObject().SetActive(false);
    }
    const engine::Vector3 cam = m_mainCamera ? m_mainCamera->GetTransform().Position() : target;
    // Placed after the zoom, so it is centred on where the camera came to rest.
    m_miniGameScreen->GetTransform().SetPosition({cam.x, cam.y, -1.0f});
    const std::string name = levelPrefab->Root()->Name();
    bool resumed = false;
    if (m_miniGameScreen->CheckForTemplates()) {
        // A close-up that was left unfinished is found by its template's root name. If its object
        // still exists, it is enabled again instead of being built anew.
        for (SAnimalVetMinigameVariable& kept : m_miniGameSetupList) {
            if (kept.MinigameName == name && kept.TemplateObject) {
                m_currentMiniGameSetup = kept;
                m_miniGameScreen->SetCurrentMinigameVariable(kept);
                m_miniGameScreen->EnableTemplate(m_currentMiniGameSetup);
                resumed = true;
                break;
            }
        }
    }
    if (!resumed) {
        co_await m_miniGameScreen->CreateTemplate(levelPrefab, levelTools);
        // Read only after CreateTemplate has finished, then added to the list so that a later
        // opening can find it.
        m_currentMiniGameSetup = m_miniGameScreen->GetCurrentMinigameVariable();
        m_miniGameSetupList.push_back(m_currentMiniGameSetup);
        m_miniGameScreen->EnableTemplate(m_currentMiniGameSetup);
    }
    m_zooming = false;
}

// Does nothing during a zoom. isComplete decides whether the close-up is removed or only disabled
// and kept for another opening.
void AnimalVetGameManager::CloseScreen(bool isComplete) {
    if (m_zooming) {
        return;
    }
    m_pauseGuideTimer = false;
    StartRoutine(CloseScreenCO(isComplete));
}

engine::Routine AnimalVetGameManager::CloseScreenCO(bool isComplete) {
    m_zooming = true;
    AnimalVetClickManager* clicks = AnimalVetClickManager::GetInstance();
    if (clicks) {
        // Touches stay off until the end of this routine, after the injury has received its
        // result.
        clicks->SetEnabled(false);
    }
    // A copy, because the current setup may be cleared below while its name is still needed to
    // find the list entry.
    const SAnimalVetMinigameVariable current = m_miniGameScreen
                                                   ? m_miniGameScreen->GetCurrentMinigameVariable()
                                                   : SAnimalVetMinigameVariable{};
    // Brings the kept entry up to date, as a later opening takes its setup from the list.
    for (SAnimalVetMinigameVariable& kept : m_miniGameSetupList) {
        if (kept.MinigameName == current.MinigameName) {
            kept = current;
        }
    }
    PlaySFX(EAudioClip::SFX_CLEANUP_JEEP_OUT, nullptr);
    if (clicks) {
        clicks->ClearMinigameItems();
    }
    if (m_miniGameScreen) {
        if (isComplete) {
            // A finished close-up is dropped in three places: the screen's template, the list and
            // the current setup. The name is compared through the copy, not through the setup
            // being cleared.
            m_miniGameScreen->RemoveTemplate(m_currentMiniGameSetup);
            std::erase_if(m_miniGameSetupList, [&](const SAnimalVetMinigameVariable& kept) {
                return kept.MinigameName == current.MinigameName;
            });
            m_currentMiniGameSetup.ClearData();
            m_miniGameScreen->SetCurrentMinigameVariable(m_currentMiniGameSetup);
        } else {
            m_miniGameScreen->DisableTemplate(m_currentMiniGameSetup);
        }
    }
    const engine::Vector3 fromPos =
        m_mainCamera ? m_mainCamera->GetTransform().Position() : m_startCameraPos;
    const float fromSize = m_mainCamera ? m_mainCamera->OrthographicSize() : m_startCameraFOV;
    co_await ZoomCO(fromPos, fromSize, m_startCameraPos, m_startCameraFOV, 1.0f, 0.0f);
    // Looked up again, because the click manager may have gone during the zoom.
    clicks = AnimalVetClickManager::GetInstance();
    if (m_toolUIGroup) {
        m_toolUIGroup->GetGameObject().SetActive(true);
    }
    if (m_miniGameScreen) {
        m_miniGameScreen->GetGameObject().SetActive(false);
    }
    if (m_miniGameUI) {
        m_miniGameUI->GetGameObject().SetActive(false);
    }
    if (m_returnToSelectionButton) {
        m_returnToSelectionButton->SetActive(true);
    }
    if (clicks) {
        clicks->StartMiniGame(false);
    }
    m_zooming = false;
    if (m_currentInjury) {
        // Told only after the zoom out, when the table is back in view and m_zooming is clear.
        m_currentInjury->ResetInjury(isComplete);
    }
    if (clicks) {
        clicks->SetEnabled(true);
    }
}

// Uses the first entry of the wanted type and looks no further, even if that entry cannot be
// spawned. Returns null when there is no entry, template root or container, or when the copy's
// root has no AnimalVetToolKey.
AnimalVetToolKey* AnimalVetGameManager::SpawnTool(EToolType targetType) {
    for (const AnimalToolData& data : m_toolDataList) {
        if (data.toolType != targetType) {
            continue;
        }
        if (!data.toolPrefab || !data.toolPrefab->Root() || !m_toolContainer) {
            return nullptr;
        }
        engine::GameObject* tool =
            engine::Instantiate(*data.toolPrefab->Root(), m_toolContainer.Get());
        return tool ? tool->GetComponent<AnimalVetToolKey>() : nullptr;
    }
    return nullptr;
}

// Clears the whole container, not just the held tool, and switches the tool bar's sprite renderers
// back on.
void AnimalVetGameManager::RemoveTool() {
    if (m_toolContainer) {
        // Destruction waits for the frame's end, so the children keep their places and a forward
        // walk reaches each one.
        for (std::size_t i = 0; i < m_toolContainer->ChildCount(); ++i) {
            engine::GameObject& tool = m_toolContainer->GetChild(i)->GetGameObject();
            // Gone at once for the frame's remaining contacts, destroyed at the frame's end.
            tool.SetActive(false);
            engine::Destroy(&tool);
        }
    }
    if (m_toolUIGroup) {
        for (auto* renderer :
             m_toolUIGroup->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (!renderer->Enabled()) {
                renderer->SetEnabled(true);
            }
        }
    }
}

// Puts a copy beside the original, under the same parent. Returns null if the copy fails or has no
// AnimalVetToolKey.
AnimalVetToolKey* AnimalVetGameManager::SpawnNewTool(AnimalVetToolKey& toolToClone,
                                                     engine::Vector3 spawnPosition) {
    engine::GameObject* copy =
        engine::Instantiate(toolToClone.GetGameObject(), toolToClone.GetTransform().Parent());
    if (!copy) {
        return nullptr;
    }
    auto* tool = copy->GetComponent<AnimalVetToolKey>();
    if (tool) {
        // Has to come before ReturnToSpawnPosition, which sends the copy there; only x and y are
        // passed on.
        tool->SetSpawnPosition(spawnPosition.x, spawnPosition.y);
        tool->ReturnToSpawnPosition();
    }
    return tool;
}

// The clip is a default that a tool with its own sound replaces; toolUsed may be null.
void AnimalVetGameManager::PlaySFX(EAudioClip clip, AnimalVetToolKey* toolUsed) {
    if (toolUsed && toolUsed->IsUsingToolSFX()) {
        clip = toolUsed->GetInteractionSFX();
    }
    AudioHandler::GetInstance().Play(clip);
}

// A loop is stopped by the clip it was started with, so both calls must name the same one.
void AnimalVetGameManager::PlayLoopSFX(EAudioClip clip, bool start) {
    if (start) {
        AudioHandler::GetInstance().PlayLoopSingleSource(clip);
    } else {
        AudioHandler::GetInstance().StopLoopSingleSource(clip);
    }
}

// Hides the popup and refills the countdown, so the next hint is a full interval away.
void AnimalVetGameManager::ResetTutorialDelay() {
    if (m_popupGuide) {
        m_popupGuide->ShowPopup(false);
    }
    m_guideTimer = m_guideIntervals;
}

void AnimalVetGameManager::ShowPopupAt(AnimalVetInjurySlot* injury) {
    if (!m_popupGuide || !injury) {
        return;
    }
    m_popupGuide->SetInjuryTarget(injury);
    m_popupGuide->ShowPopup(true);
}

// Runs until it is stopped: it counts down in steps of one second, shows the popup at one injury
// for m_guideDelays seconds, then starts over.
engine::Routine AnimalVetGameManager::GuideCO() {
    ResetTutorialDelay();
    m_guideShown = {};
    while (true) {
        // A pause holds the countdown without resetting it. It is tested between steps, so a step
        // already running still takes its second off.
        while (m_pauseGuideTimer) {
            co_await engine::EndOfFrame();
            co_await engine::NextFrame();
        }
        if (m_guideTimer > 0.0f) {
            co_await engine::WaitSeconds(1.0);
            m_guideTimer -= 1.0f;
            continue;
        }
        // Injuries may have healed during the countdown, so the list is brought up to date just
        // before the choice.
        PruneHealed();
        if (m_activeInjuryList.empty()) {
            // The refill sends the loop back to its timed wait; with the timer still at zero it
            // would come straight round to this test again.
            ResetTutorialDelay();
            continue;
        }
        // With more than one injury, never the one shown last (drawn from the others at once).
        std::vector<AnimalVetInjurySlot*> candidates;
        for (auto& slot : m_activeInjuryList) {
            if (slot && (m_activeInjuryList.size() == 1 || slot.Get() != m_guideShown.Get())) {
                candidates.push_back(slot.Get());
            }
        }
        if (candidates.empty()) {
            ResetTutorialDelay();
            continue;
        }
        // The size is the upper bound and has to be excluded: three candidates give an index from
        // 0 to 2.
        AnimalVetInjurySlot* target = candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))];
        m_guideShown = engine::Ref<AnimalVetInjurySlot>(target);
        ShowPopupAt(target);
        co_await engine::WaitSeconds(m_guideDelays);
        if (m_popupGuide) {
            m_popupGuide->ShowPopup(false);
        }
        ResetTutorialDelay();
    }
}

void AnimalVetGameManager::ShowPopup() {
    StartRoutine(TourCO(false));
}

void AnimalVetGameManager::ShowAllPopup() {
    StartRoutine(TourCO(true));
}

// Shows the popup at each listed injury for one second in turn, with the guide paused. When all is
// set, the patient shows its injuries first and the list is rebuilt from them.
engine::Routine AnimalVetGameManager::TourCO(bool all) {
    if (all && m_currentCharacter) {
        m_currentCharacter->ShowAll();
        m_activeInjuryList.clear();
        for (AnimalVetInjurySlot* slot : m_currentCharacter->GetActiveInjuries()) {
            m_activeInjuryList.emplace_back(slot);
        }
    }
    m_pauseGuideTimer = true;
    // A copy, because the member list can be pruned or cleared during the waits, which would
    // invalidate the loop. An injury that has gone is skipped by the test below.
    const std::vector<engine::Ref<AnimalVetInjurySlot>> tour = m_activeInjuryList;
    for (const auto& slot : tour) {
        if (slot) {
            ShowPopupAt(slot.Get());
            co_await engine::WaitSeconds(1.0);
        }
    }
    if (m_popupGuide) {
        m_popupGuide->ShowPopup(false);
    }
    m_pauseGuideTimer = false;
    // A full interval, so the guide does not add a hint straight after the tour.
    m_guideTimer = m_guideIntervals;
}

} // namespace Pemlo::AnimalVet
