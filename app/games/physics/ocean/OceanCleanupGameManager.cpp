/*
 * Carries a round from loading to the end screen and back to the menu. Content loading fills
 * inactive copies of the submarine, trash and spawner; a difficulty press writes its presets to
 * the spawner and, after a short delay, GenerateCO switches the copies on. Event_TimeUp then
 * starts a chain of timed routines that plays the win, covers the screen in white and swaps the
 * field for the end screen. StopLevel cuts that chain wherever it stands and restores the menu, so
 * state that a routine would have reset has to be reset there too.
 */
#include "app/games/physics/ocean/OceanCleanupGameManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/save/SaveData_v01.h"
#include "app/games/physics/ocean/ScoreScript.h"
#include "app/games/physics/ocean/SubmarineController.h"
#include "app/games/physics/ocean/TimerScript.h"
#include "app/games/physics/ocean/TrashObject.h"
#include "app/games/physics/ocean/TrashObjectPool.h"
#include "app/games/physics/ocean/TrashSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <fmt/format.h>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(OceanCleanupGameManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

OceanCleanupGameManager* OceanCleanupGameManager::Find() {
    return engine::FindObjectOfType<OceanCleanupGameManager>();
}

void OceanCleanupGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    // The template requests are made in the callback, not here, so OnStarted may run before or
    // after they finish.
    m_initHandle = StartContentFor(*this, &OceanCleanupGameManager::OnContentLoadAssetsComplete);
    engine::Time::SetTargetFrameRate(30);
    m_levelGenerateDelay = 0.25f;
    SO_GameLanguageSoundVariation::GetInstance()->PlayLanguageSpecificSound(
        EGameLanguageSoundType::CHOOSE_LEVEL);
}

void OceanCleanupGameManager::OnStarted() {
    SceneSingleton::OnStarted();
    Kavri::EventManager::AddListener(this, &OceanCleanupGameManager::PlayVictoryScreen);
    if (m_difficultyMenuUI) {
        m_difficultyMenuUI->SetActive(true);
    }
    // The first entry is the menu's background; BackgroundSwitcher finds it by its name and hides
    // the others.
    if (!m_backgroundUIRef.empty() && m_backgroundUIRef[0]) {
        BackgroundSwitcher(m_backgroundUIRef[0]->Name());
    }
    // The label has to be read before DisplayUIHighscore writes to the same text, or the stored
    // score would become part of the label. The first text's label serves all the difficulties.
    if (!m_levelHighscoreTexts.empty() && m_levelHighscoreTexts[0]) {
        m_writtenTextHighscore = m_levelHighscoreTexts[0]->GetText();
    }
    SaveData_v01::GetInstance().CheckHighscoreNull();
    DisplayUIHighscore();
    // If the loads ended before this point the buttons open now; otherwise the last load's
    // callback decides.
    SetDifficultyButtonsInteractable(IsLoaded());
}

// The time-up listener goes with the manager: a later scene's time-up must not reach it.
void OceanCleanupGameManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &OceanCleanupGameManager::PlayVictoryScreen);
}

void OceanCleanupGameManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    // The handles and the shared template pointers go together, so the manager itself keeps no
    // template alive after its end.
    for (auto& handle : m_templateHandles) {
        handle.Release();
    }
    m_templateHandles.clear();
    m_oc_AssetPrefabList.clear();
}

void OceanCleanupGameManager::OnContentLoadAssetsComplete() {
    engine::Ref<OceanCleanupGameManager> self(this);
    // Counted before any request, so a load that completes at once cannot open the menu early.
    m_pendingLoads = static_cast<int>(m_oceanCleanupAssets.size());
    m_loadsStarted = true;
    for (const engine::ContentRef& reference : m_oceanCleanupAssets) {
        auto handle = engine::ContentSystem::LoadAsset<engine::Template>(reference);
        m_templateHandles.push_back(handle);
        // The callback holds a Ref, not a bare this, because a load can finish after the manager
        // is gone. The address is copied since the loop variable does not outlive its turn.
        handle.OnCompleted([self, address = reference.address](const auto& done) {
            if (!self) {
                return;
            }
            if (done.Succeeded() && done.Result()) {
                self->TemplateLoaded(done.Result());
            } else {
                engine::Log::ErrorF("[OceanCleanup] '{}' did not load: {}", address, done.Error());
            }
            // Failed loads count down as well, so the decision falls once, after the last answer.
            // With three assets and one failure the counter still goes 3, 2, 1, 0, but complete is
            // false and the buttons stay inert.
            if (--self->m_pendingLoads == 0) {
                const bool complete =
                    self->m_drimmelSubmarine && self->trashPrefab && self->m_trashSpawner;
                if (!complete) {
                    engine::Log::Error("[OceanCleanup] the submarine, trash or spawner template "
                                       "is missing; no round can start");
                }
                self->SetDifficultyButtonsInteractable(complete);
            }
        });
    }
    // With an empty list no callback would ever run, so the error has to be logged here.
    if (m_oceanCleanupAssets.empty()) {
        engine::Log::Error("[OceanCleanup] no templates are set; no round can start");
    }
}

// Sorts a template by the component on its root, not by address or order of arrival, so the loads
// may finish in any order. A later template of the same kind replaces the reference to the earlier
// copy.
void OceanCleanupGameManager::TemplateLoaded(const std::shared_ptr<engine::Template>& loaded) {
    m_oc_AssetPrefabList.push_back(loaded);
    engine::GameObject* root = loaded->Root();
    if (!root) {
        return;
    }
    // Rounds switch this copy on and off; the loaded template itself stays untouched.
    auto copyInactive = [root] {
        engine::GameObject* copy = engine::Instantiate(*root, nullptr);
        copy->SetActive(false);
        return copy;
    };
    if (root->GetComponent<SubmarineController>()) {
        m_drimmelSubmarine = engine::Ref<engine::GameObject>(copyInactive());
    } else if (root->GetComponent<TrashObject>()) {
        trashPrefab = engine::Ref<engine::GameObject>(copyInactive());
    } else if (root->GetComponent<TrashSpawner>()) {
        // Spawner and pool are read from the same copy, since the pool must be the one that
        // belongs to the object being switched on. Without a pool component m_objPool is empty and
        // ReturnObjectPools does nothing.
        engine::GameObject* spawner = copyInactive();
        m_trashSpawner = engine::Ref<engine::GameObject>(spawner);
        m_trashSpawnerReference = engine::Ref<TrashSpawner>(spawner->GetComponent<TrashSpawner>());
        m_objPool = engine::Ref<TrashObjectPool>(spawner->GetComponent<TrashObjectPool>());
    }
}

void OceanCleanupGameManager::SetDifficultyButtonsInteractable(bool interactable) {
    for (const auto& button : m_difficultyButtons) {
        if (button) {
            button->SetInteractable(interactable);
        }
    }
}

// Null when no timer object is set or it has no TimerScript, so callers test the result.
TimerScript* OceanCleanupGameManager::timer() const {
    return m_timeGO ? m_timeGO->GetComponent<TimerScript>() : nullptr;
}

// From easy to hard the spawn interval falls 0.6, 0.4, 0.1 and the boat's stop 0.4, 0.3, 0.1,
// while its lerp speed rises 2.5, 3.5, 4.5. The first argument is also the index of the best
// score, so it must match the save record's order.
void OceanCleanupGameManager::EasyLevelSelection() {
    LevelSelection(0, 0.6f, 1, 0.2f, 0.4f, -3.0f, 2.5f);
}

void OceanCleanupGameManager::MediumLevelSelection() {
    LevelSelection(1, 0.4f, 1, 0.15f, 0.3f, -5.0f, 3.5f);
}

void OceanCleanupGameManager::HardLevelSelection() {
    LevelSelection(2, 0.1f, 1, 0.05f, 0.1f, -5.0f, 4.5f);
}

void OceanCleanupGameManager::LevelSelection(int level, float spawnInterval, int maxSpawn,
                                             float minSpawnDelay, float boatStopDuration,
                                             float minDistanceTB, float boatLerpSpeed) {
    // Without its three templates a round has nothing to start; a second press while the field
    // is being made would start it twice.
    if (!IsLoaded() || !m_drimmelSubmarine || !trashPrefab || !m_trashSpawnerReference ||
        m_generating || !stoppedLevel) {
        engine::Log::Info("[OceanCleanup] a difficulty was chosen before the play field could "
                          "start; ignored");
        return;
    }
    difficultyLevel = level;
    // The presets must be in the spawner before GenerateCO switches it on.
    LevelSelectionPresets(spawnInterval, maxSpawn, minSpawnDelay, boatStopDuration, minDistanceTB,
                          boatLerpSpeed);
    if (m_difficultyMenuUI) {
        m_difficultyMenuUI->SetActive(false);
    }
    if (oceanCleanupGameUI) {
        oceanCleanupGameUI->SetActive(true);
    }
    // Covers the wait in GenerateCO, during which stoppedLevel is still true and would let a
    // second press through.
    m_generating = true;
    StartRoutine(GenerateCO());
}

void OceanCleanupGameManager::LevelSelectionPresets(float spawnInterval, int maxSpawn,
                                                    float minSpawnDelay, float boatStopDuration,
                                                    float minDistanceTB, float boatLerpSpeed) {
    TrashSpawner* spawner = m_trashSpawnerReference.Get();
    if (!spawner) {
        return;
    }
    spawner->setSpawnInterval(spawnInterval);
    spawner->setMaxSpawn(maxSpawn);
    spawner->setMinSpawnDelay(minSpawnDelay);
    spawner->setStopDurationAfterSpawn(boatStopDuration);
    spawner->setMinDistanceFromBoat(minDistanceTB);
    spawner->setLerpSpeed(boatLerpSpeed);
}

engine::Routine OceanCleanupGameManager::GenerateCO() {
    co_await engine::WaitSeconds(m_levelGenerateDelay);
    m_generating = false;
    GenerateSelectedLevel(true);
}

void OceanCleanupGameManager::GenerateSelectedLevel(bool isActive) {
    stoppedLevel = false;
    if (m_drimmelSubmarine) {
        m_drimmelSubmarine->SetActive(isActive);
    }
    if (m_trashSpawner) {
        m_trashSpawner->SetActive(isActive);
        // The fourth child has an active flag of its own, which switching its parent does not
        // change, so it is set separately.
        if (engine::GameObject* fourth = m_trashSpawner->Child(3)) {
            fourth->SetActive(isActive);
        }
    }
}

void OceanCleanupGameManager::PlayVictoryScreen(const Event_TimeUp&) {
    if (!GetGameObject().ActiveInHierarchy()) {
        engine::Log::Warning("GameManager instance is null. Unable to play victory screen.");
        return;
    }
    StartRoutine(VictoryCO());
}

// Timeline from time-up with the default m_restartTimer of 3.0: sounds at 0.3 seconds, animation
// at 0.9, white cover at 3.9, FadeOutWhiteScreen at 5.0, and the cover gone at 5.7 through
// FadeOutCO.
engine::Routine OceanCleanupGameManager::VictoryCO() {
    co_await engine::WaitSeconds(0.3);
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    }
    SO_GameLanguageSoundVariation::GetInstance()->PlayVictorySoundVariation();
    co_await engine::WaitSeconds(0.6);
    // An animation that still exists is kept, so there is one at a time. The inner test covers a
    // Create that gave nothing.
    if (!m_victoryAnimGO) {
        m_victoryAnimGO = engine::Ref<VictoryAnimation>(
            VictoryAnimation::Create(m_victoryAnimationSpawnPosition.Get(), {0, 0, 0}));
        if (m_victoryAnimGO) {
            m_victoryAnimGO->PlayVictoryAnim(true);
        }
    }
    co_await engine::WaitSeconds(m_restartTimer);
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(true);
    }
    co_await engine::WaitSeconds(1.1);
    FadeOutWhiteScreen();
}

void OceanCleanupGameManager::FadeOutWhiteScreen() {
    // Without an active cover the swap below would be seen, so the call does nothing then.
    if (!m_whiteScreenReloadGO || !m_whiteScreenReloadGO->ActiveSelf()) {
        return;
    }
    if (auto* cover = m_whiteScreenReloadGO->GetComponent<engine::Animator>()) {
        cover->SetBool("FadeOut", true);
    }
    // The field is swapped for the end screen in the same call that sets FadeOut, while the cover
    // is still active; FadeOutCO hides the cover 0.7 seconds later.
    if (m_trashSpawner) {
        m_trashSpawner->SetActive(false);
    }
    if (m_drimmelSubmarine) {
        m_drimmelSubmarine->SetActive(false);
    }
    if (oceanCleanupGameUI) {
        oceanCleanupGameUI->SetActive(false);
    }
    BackgroundSwitcher("HighScoreBackground");
    if (TimerScript* countdown = timer()) {
        if (engine::GameObject* endScreen = countdown->endScreenUI()) {
            endScreen->SetActive(true);
        }
    }
    StartRoutine(FadeOutCO());
}

engine::Routine OceanCleanupGameManager::FadeOutCO() {
    co_await engine::WaitSeconds(0.7);
    DestroyVictoryAnimation();
    // This is called from inside one of the routines it stops. No co_await follows, so hiding the
    // cover does not depend on the routine being resumed.
    StopAllRoutines();
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
}

void OceanCleanupGameManager::DestroyVictoryAnimation() {
    if (m_victoryAnimGO) {
        engine::Destroy(&m_victoryAnimGO->GetGameObject());
    }
    m_victoryAnimGO = {};
}

// Exactly the backgrounds with this name stay on. A name that matches none switches all of them
// off, so "HighScoreBackground" must equal the object's name in the scene.
void OceanCleanupGameManager::BackgroundSwitcher(const std::string& uiBgName) {
    for (const auto& background : m_backgroundUIRef) {
        if (background) {
            background->SetActive(background->Name() == uiBgName);
        }
    }
}

void OceanCleanupGameManager::StopLevel() {
    ReturnObjectPools();
    stoppedLevel = true;
    // GenerateCO may be stopped during its wait and then never clears this itself; left true, it
    // would make LevelSelection ignore later presses.
    m_generating = false;
    TimerScript* countdown = timer();
    if (countdown) {
        countdown->StopAllCO();
    }
    DestroyVictoryAnimation();
    // A VictoryCO still waiting would otherwise bring the white cover up over the menu.
    StopAllRoutines();
    if (m_drimmelSubmarine) {
        if (auto* submarine = m_drimmelSubmarine->GetComponent<SubmarineController>()) {
            submarine->setStartDelay(true);
        }
    }
    if (countdown) {
        countdown->ResetTimer();
        if (engine::GameObject* endScreen = countdown->endScreenUI()) {
            endScreen->SetActive(false);
        }
    }
    ResetPlayerObjects();
    if (oceanCleanupGameUI) {
        oceanCleanupGameUI->SetActive(false);
    }
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
    if (!m_backgroundUIRef.empty() && m_backgroundUIRef[0]) {
        BackgroundSwitcher(m_backgroundUIRef[0]->Name());
    }
    // The round may have stored a new best score, so the texts are rewritten before the menu
    // appears.
    DisplayUIHighscore();
    if (m_difficultyMenuUI) {
        m_difficultyMenuUI->SetActive(true);
    }
}

void OceanCleanupGameManager::ReturnObjectPools() {
    if (!m_trashSpawner || !m_objPool) {
        return;
    }
    // Pieces are gathered first and returned afterwards, so the index loop stays valid whatever
    // ReturnToPool does to the child list. Inactive pieces and children without the "Trash" tag
    // are left alone.
    std::vector<engine::GameObject*> pieces;
    for (std::size_t i = 0; i < m_trashSpawner->ChildCount(); ++i) {
        engine::GameObject* child = m_trashSpawner->Child(i);
        if (child && child->CompareTag("Trash") && child->ActiveSelf()) {
            pieces.push_back(child);
        }
    }
    for (engine::GameObject* piece : pieces) {
        m_objPool->ReturnToPool("Trash", *piece);
    }
}

void OceanCleanupGameManager::ResetPlayerObjects() {
    if (m_trashSpawner) {
        m_trashSpawner->SetActive(false);
    }
    if (m_drimmelSubmarine) {
        m_drimmelSubmarine->SetActive(false);
    }
    // Called on its own, this method also ends a waiting GenerateCO, which would otherwise switch
    // both objects on again.
    StopAllRoutines();
}

int OceanCleanupGameManager::StoredHighscore(int difficultyIndex) {
    const auto& scores = SaveData_v01::GetInstance().highScore();
    // The record may hold no score list, so that is tested before its size is read.
    if (!scores || difficultyIndex < 0 ||
        static_cast<std::size_t>(difficultyIndex) >= scores->size()) {
        return 0;
    }
    return (*scores)[static_cast<std::size_t>(difficultyIndex)];
}

void OceanCleanupGameManager::ClearAllHighscores() {
    SaveData_v01& record = SaveData_v01::GetInstance();
    record.RemoveHighscoreValue();
    // Written at once: cleared scores must stay cleared if the app is closed next.
    record.Save();
    DisplayUIHighscore();
}

// A score of 0 or less is not stored. No comparison with the old best is made here: the count is
// handed to the record as it is.
void OceanCleanupGameManager::SaveHighscore(int diffcultyIndex) {
    ScoreScript* counter = m_scoreScript.Get();
    if (!counter || counter->score <= 0) {
        return;
    }
    SaveData_v01& record = SaveData_v01::GetInstance();
    record.AddNewHighscoreValue(counter->score, diffcultyIndex);
    record.Save();
}

// Overwrites the live count with the stored best, so the round's own score must be saved before
// this is called. It does not redraw the counter's text, and a best of 0 leaves the count alone.
void OceanCleanupGameManager::LoadExistingHighscore(int difficultyIndex) {
    const int best = StoredHighscore(difficultyIndex);
    if (best > 0 && m_scoreScript) {
        m_scoreScript->score = best;
    }
}

void OceanCleanupGameManager::DisplayUIHighscore() {
    // The text's position in the list is the difficulty index, up to three. Each text is rebuilt
    // from the bare label, so a label "Best" with 12 stored gives "Best 12" however often this
    // runs.
    for (std::size_t i = 0; i < m_levelHighscoreTexts.size() && i < 3; ++i) {
        if (m_levelHighscoreTexts[i]) {
            m_levelHighscoreTexts[i]->SetText(
                fmt::format("{} {}", m_writtenTextHighscore, StoredHighscore(static_cast<int>(i))));
        }
    }
}

} // namespace Pemlo::OceanCleanup
