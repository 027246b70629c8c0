#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/core/kit/EGameDifficulty.h"
#include "app/games/puzzles/memory/EventMemoryGame.h"
#include "app/games/puzzles/memory/SCardsSpawnPoints.h"
#include "app/games/puzzles/memory/SMemoryGameAssetReference.h"
#include "engine/content/ContentHandle.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo {
class VictoryAnimation;
}

namespace Pemlo::MemoryGame {

class ClickMemoryCardManager;
class ShuffledCardsManager;

// Loads the game's templates, pictures and backgrounds, owns the difficulty window, deals the
// cards, counts found pairs and runs the win and the next deal. A deal waits for every load and
// deals at most as many pairs as there are pictures and whole pairs of places, so no draw can
// spin for ever; what it loaded it releases, whatever the language is by then.
class MemoryGameManager : public Kavri::SceneSingleton<MemoryGameManager> {
    ENGINE_OBJECT(MemoryGameManager, engine::Component, "Pemlo::MemoryGame::MemoryGameManager")
public:
    MemoryGameManager() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void SetGameDifficulty(EGameDifficulty difficulty);
    void OnClickReturnToDifficultyMenu();

    const std::shared_ptr<engine::Template>& starsOnMatchPrefab() const {
        return m_starsOnMatchPrefab;
    }
    EGameDifficulty selectedDifficulty() const { return m_selectedDifficulty; }
    const SCardsSpawnPoints& selectedSpawnPoints() const { return m_selectedSpawnPoints; }

    // For tests.
    bool IsLoaded() const { return m_loadsStarted && m_loads.IsDone(); }
    int PairsAmount() const { return m_pairsAmount; }
    int PairsMatchedCount() const { return m_pairsMatchedCount; }
    int DealsStarted() const { return m_dealsStarted; }
    bool HasVictoryAnimation() const;
    std::size_t PictureCount() const { return m_cardImagesList.size(); }
    const std::vector<int>& RandomGeneratedIndexList() const { return m_randomGeneratedIndexList; }
    bool IsDifficultyWindowShown() const;

    // The card scale of a difficulty.
    static engine::Vector3 SetCardLocalScale(EGameDifficulty difficulty);

private:
    void OnContentLoadAssetsComplete();
    void OnCardMatched(const EventMemoryGame& evt);
    void SetSelectedSpawnPoints();
    void SetMapImage();
    void PerformCanvasTransitions(bool enable);
    void ClearExistingCards();
    engine::Routine SpawnCardsCO();
    engine::Routine ShowVictoryScreenCO();
    engine::Routine ReloadCardsCO();

    std::vector<SCardsSpawnPoints> m_cardsSpawnPoints;
    std::vector<SMemoryGameAssetReference> m_assetReferenceArray;
    std::vector<engine::ContentRef> m_mapAssetReferences;
    engine::ContentRef m_memoryCardAsset;
    engine::ContentRef m_starsOnMatchAsset;
    // The cards' caption terms in the four languages (a term table of the pack).
    engine::ContentRef m_cardTermsAsset;
    engine::Ref<engine::Transform> m_cardsGroupTransform;
    engine::Ref<engine::GameObject> m_mapImageGO;
    engine::Ref<engine::GameObject> m_gameDifficultyWindowGO;
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    engine::Ref<engine::GameObject> m_returnToMainMenuBtnGO;
    engine::Ref<engine::GameObject> m_returnToDifficultyBtnGO;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnParent;
    float m_restartTimer = 2.0f;

    // Runtime state.
    std::shared_ptr<engine::Template> m_starsOnMatchPrefab;
    std::shared_ptr<engine::Template> m_memoryCardsPrefab;
    EGameDifficulty m_selectedDifficulty = EGameDifficulty::NONE;
    SCardsSpawnPoints m_selectedSpawnPoints;
    std::vector<std::shared_ptr<engine::Sprite>> m_cardImagesList;
    std::vector<std::shared_ptr<engine::Sprite>> m_mapImagesList;
    std::vector<int> m_randomGeneratedIndexList;
    engine::Ref<ShuffledCardsManager> m_cardsManager;
    engine::Ref<ClickMemoryCardManager> m_clickManager;
    engine::Ref<VictoryAnimation> m_victoryAnimation;
    int m_pairsAmount = 0;
    int m_pairsMatchedCount = 0;
    bool m_loadsStarted = false;
    bool m_victoryRunning = false;
    int m_dealsStarted = 0;
    engine::ContentHandle<bool> m_initHandle;
    AssetLoads m_loads{"Memory"};

    ENGINE_FIELDS(m_cardsSpawnPoints, m_assetReferenceArray, m_mapAssetReferences,
                  m_memoryCardAsset, m_starsOnMatchAsset, m_cardTermsAsset, m_cardsGroupTransform,
                  m_mapImageGO, m_gameDifficultyWindowGO, m_whiteScreenReloadGO,
                  m_returnToMainMenuBtnGO, m_returnToDifficultyBtnGO, m_victoryAnimationSpawnParent,
                  m_restartTimer)
    ENGINE_METHODS(OnClickReturnToDifficultyMenu)
};

} // namespace Pemlo::MemoryGame
