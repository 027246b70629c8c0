#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/puzzles/spot_difference/EventSpotDifference.h"
#include "app/games/puzzles/spot_difference/SSpotTheDifference.h"
#include "app/games/puzzles/spot_difference/SpotDifferenceObject.h"
#include "engine/content/ContentHandle.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/services/localization/LocalizationParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo {
class VictoryAnimation;
}

namespace Pemlo::SpotTheDifference {

// Loads the picture sets, lays out a round (complete, constant and variation pictures in the
// book), runs the timer, counts finds, plays the win or shows what was missed, and rebuilds the
// next round behind the white cover. A round starts only once every load has finished, counts
// no more differences than its variation has hotspots and digits to show, and its timer and
// ticking start when the cover lifts; the ticking stops whenever the game leaves.
class SpotTheDifferenceManager : public Kavri::SceneSingleton<SpotTheDifferenceManager> {
    ENGINE_OBJECT(SpotTheDifferenceManager, engine::Component,
                  "Pemlo::SpotTheDifference::SpotTheDifferenceManager")
public:
    SpotTheDifferenceManager() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // The level from the pictures completed in this run: 0-4 -> 0, 5-7 -> 1, 8-11 -> 2, else 3.
    static int SetGameDifficulty();
    static void DowngradeDifficultyLevel();
    // For a control: the count back to 0, the looping sound paused.
    void ResetImagesCompletedCount();

    engine::Transform* completeImageTransform() const { return m_completeImageTransform.Get(); }
    engine::Transform* constantImageTransform() const { return m_constantImageTransform.Get(); }
    engine::Transform* variationImageTransform() const { return m_variationImageTransform.Get(); }
    void AddDifference(SpotDifferenceObject* difference);

    bool isGamePlaying = false;
    std::shared_ptr<engine::Template> negativeSelectionGO;
    std::shared_ptr<engine::Template> positiveSelectionGO;

    // Kept for the app's run: the last pictures shown (at most 6), the pictures completed and
    // the timeouts left before the level drops.
    static inline std::vector<int> PAIR_INDEX_LIST;
    static inline int IMAGES_COMPLETED_COUNT = 0;
    static inline int FAIL_CHANCES_COUNT = 2;

    // For tests and a control.
    bool IsLoaded() const { return m_loadsStarted && m_loads.IsDone(); }
    bool IsCovered() const;
    int TotalDifferencesAmount() const { return m_totalDifferencesAmount; }
    int DifferencesSpottedAmount() const { return m_differencesSpottedAmount; }
    int RoundsStarted() const { return m_roundsStarted; }
    int CurrentPicture() const { return m_currentPicture; }
    int CurrentLevel() const { return m_currentLevel; }
    float RemainingTime() const { return m_remainingTime; }
    bool HasVictoryAnimation() const;
    const std::vector<engine::Ref<SpotDifferenceObject>>& Differences() const {
        return m_spotDifferenceGOList;
    }
    void SetTimerDuration(float seconds) { m_timerDuration = seconds; }

private:
    void OnContentLoadAssetsComplete();
    void OnLoadsDone();
    void OnDifferenceSpotted(const EventSpotDifference& evt);
    // Lays out a round; `play` starts its timer at once (the first round, with no cover).
    void SpawnComparisonImages(bool play);
    void BeginPlay();
    bool IsPlayable(std::size_t entry) const;
    std::vector<std::size_t> PlayableEntries() const;
    std::shared_ptr<engine::Template> VariationFor(std::size_t entry, int level) const;
    void SetDigit(const engine::Ref<engine::Image>& image, int digit);
    void StopTicking();
    void DestroyRound();
    engine::Routine TimerCO();
    engine::Routine VictoryCO();
    engine::Routine BackButtonCO();
    engine::Routine TimeoutCO();
    engine::Routine ReloadCO();

    std::vector<SSpotTheDifference> m_spotTheDifferenceAssets;
    // Sprite i shows the number i + 1.
    std::vector<engine::ContentRef> m_foundNumberAssets;
    engine::ContentRef m_negativeSelectionAsset;
    engine::ContentRef m_positiveSelectionAsset;
    engine::ContentRef m_highlightCircleAsset;
    // The instruction's terms in the four languages (a term table of the pack).
    engine::ContentRef m_termsAsset;
    engine::Ref<engine::LocalizationParams> m_findDifferencesLocalizeParam;
    std::vector<int> m_findDifferencesAmounts;
    engine::Ref<engine::Transform> m_bookRectTransform;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnPosition;
    std::shared_ptr<engine::Sprite> m_numberZeroSprite;
    engine::Ref<engine::Image> m_currentScoreImage;
    engine::Ref<engine::Image> m_maxScoreImage;
    engine::Ref<engine::Image> m_timerFillImage;
    engine::Ref<engine::Button> m_backButton;
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    // Seconds.
    float m_timerDuration = 180.0f;
    float m_winRestartTimer = 2.0f;
    float m_loseRestartTimer = 5.0f;

    // Runtime state.
    std::shared_ptr<engine::Template> m_highlightCirclePrefab;
    std::vector<std::shared_ptr<engine::Sprite>> m_foundNumberSprites;
    std::vector<std::shared_ptr<engine::Template>> m_completedImages;
    std::vector<std::shared_ptr<engine::Template>> m_constantImages;
    std::vector<std::vector<std::shared_ptr<engine::Template>>> m_variationImages;
    engine::Ref<engine::Transform> m_completeImageTransform;
    engine::Ref<engine::Transform> m_constantImageTransform;
    engine::Ref<engine::Transform> m_variationImageTransform;
    std::vector<engine::Ref<SpotDifferenceObject>> m_spotDifferenceGOList;
    engine::Ref<VictoryAnimation> m_victoryAnimGO;
    int m_differencesSpottedAmount = 0;
    int m_totalDifferencesAmount = 0;
    int m_roundsStarted = 0;
    int m_currentPicture = -1;
    int m_currentLevel = 0;
    float m_remainingTime = 0.0f;
    bool m_loadsStarted = false;
    engine::RoutineHandle m_timer;
    engine::ContentHandle<bool> m_initHandle;
    AssetLoads m_loads{"SpotDifference"};

    ENGINE_FIELDS(m_spotTheDifferenceAssets, m_foundNumberAssets, m_negativeSelectionAsset,
                  m_positiveSelectionAsset, m_highlightCircleAsset, m_termsAsset,
                  m_findDifferencesLocalizeParam, m_findDifferencesAmounts, m_bookRectTransform,
                  m_victoryAnimationSpawnPosition, m_numberZeroSprite, m_currentScoreImage,
                  m_maxScoreImage, m_timerFillImage, m_backButton, m_whiteScreenReloadGO,
                  m_timerDuration, m_winRestartTimer, m_loseRestartTimer)
};

} // namespace Pemlo::SpotTheDifference
