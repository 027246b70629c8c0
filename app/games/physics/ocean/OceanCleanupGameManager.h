#pragma once

#include "app/games/physics/ocean/OceanEvents.h"
#include "app/games/physics/ocean/ScoreScript.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo {
class VictoryAnimation;
}

namespace Pemlo::OceanCleanup {

class TimerScript;
class TrashObjectPool;
class TrashSpawner;

// Runs the ocean clean-up's rounds: loads the submarine, trash and spawner templates, applies a
// difficulty's presets, starts the play field, plays the win at time-up, shows the end screen
// with the score and the difficulty's best score (kept in the save record), and goes back to the
// difficulty menu. The difficulty buttons stay inert until every template has loaded.
class OceanCleanupGameManager : public Kavri::SceneSingleton<OceanCleanupGameManager> {
    ENGINE_OBJECT(OceanCleanupGameManager, engine::Component,
                  "Pemlo::OceanCleanup::OceanCleanupGameManager")
public:
    OceanCleanupGameManager() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // The scene's manager, or null (without the singleton's error).
    static OceanCleanupGameManager* Find();

    void EasyLevelSelection();
    void MediumLevelSelection();
    void HardLevelSelection();
    void LevelSelectionPresets(float spawnInterval, int maxSpawn, float minSpawnDelay,
                               float boatStopDuration, float minDistanceTB, float boatLerpSpeed);
    void GenerateSelectedLevel(bool isActive);
    void StopLevel();
    void ClearAllHighscores();
    void SaveHighscore(int diffcultyIndex);
    void LoadExistingHighscore(int difficultyIndex);
    void DisplayUIHighscore();
    void PlayVictoryScreen(const Event_TimeUp& evt);
    void FadeOutWhiteScreen();
    void BackgroundSwitcher(const std::string& uiBgName);
    void ReturnObjectPools();
    void ResetPlayerObjects();

    // The stored best score of a difficulty (0 when none is stored or the index is out of range).
    static int StoredHighscore(int difficultyIndex);

    engine::GameObject* drimmelSubmarineGO() const { return m_drimmelSubmarine.Get(); }
    engine::GameObject* trashSpawnerGO() const { return m_trashSpawner.Get(); }
    TrashSpawner* trashSpawner() const { return m_trashSpawnerReference.Get(); }
    TimerScript* timer() const;
    bool IsLoaded() const { return m_loadsStarted && m_pendingLoads == 0; }
    bool HasVictoryAnimation() const { return static_cast<bool>(m_victoryAnimGO); }

    // 0 EASY, 1 MEDIUM, 2 HARD: the index into the save record's best scores.
    int difficultyLevel = 0;
    // No round runs (set at time-up and by StopLevel, cleared when a round starts).
    bool stoppedLevel = true;
    // An inactive copy of the trash template: the pool's template.
    engine::Ref<engine::GameObject> trashPrefab;
    engine::Ref<engine::GameObject> oceanCleanupGameUI;

private:
    void OnContentLoadAssetsComplete();
    void TemplateLoaded(const std::shared_ptr<engine::Template>& loaded);
    void LevelSelection(int level, float spawnInterval, int maxSpawn, float minSpawnDelay,
                        float boatStopDuration, float minDistanceTB, float boatLerpSpeed);
    void SetDifficultyButtonsInteractable(bool interactable);
    engine::Routine GenerateCO();
    engine::Routine VictoryCO();
    engine::Routine FadeOutCO();
    void DestroyVictoryAnimation();

    // Settings.
    std::vector<engine::ContentRef> m_oceanCleanupAssets;
    engine::Ref<engine::GameObject> m_difficultyMenuUI;
    // The difficulty buttons, inert until the loads are done.
    std::vector<engine::Ref<engine::Button>> m_difficultyButtons;
    std::vector<engine::Ref<engine::GameObject>> m_backgroundUIRef;
    std::vector<engine::Ref<engine::Text>> m_levelHighscoreTexts;
    engine::Ref<engine::GameObject> m_timeGO;
    engine::Ref<ScoreScript> m_scoreScript;
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnPosition;
    // Seconds the win plays before the white cover comes.
    float m_restartTimer = 3.0f;

    // Runtime state.
    engine::Ref<engine::GameObject> m_drimmelSubmarine;
    engine::Ref<engine::GameObject> m_trashSpawner;
    engine::Ref<TrashSpawner> m_trashSpawnerReference;
    engine::Ref<TrashObjectPool> m_objPool;
    std::vector<std::shared_ptr<engine::Template>> m_oc_AssetPrefabList;
    engine::Ref<VictoryAnimation> m_victoryAnimGO;
    std::string m_writtenTextHighscore;
    float m_levelGenerateDelay = 0.25f;
    engine::ContentHandle<bool> m_initHandle;
    std::vector<engine::ContentHandle<std::shared_ptr<engine::Template>>> m_templateHandles;
    int m_pendingLoads = 0;
    bool m_loadsStarted = false;
    bool m_generating = false;

    ENGINE_FIELDS(m_oceanCleanupAssets, m_difficultyMenuUI, m_difficultyButtons, m_backgroundUIRef,
                  m_levelHighscoreTexts, m_timeGO, m_scoreScript, oceanCleanupGameUI,
                  m_whiteScreenReloadGO, m_victoryAnimationSpawnPosition, m_restartTimer)
    ENGINE_METHODS(EasyLevelSelection, MediumLevelSelection, HardLevelSelection, StopLevel,
                   ClearAllHighscores)
};

} // namespace Pemlo::OceanCleanup
