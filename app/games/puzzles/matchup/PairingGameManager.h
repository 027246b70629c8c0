#pragma once

#include "app/core/kit/VictoryAnimation.h"
#include "app/games/puzzles/matchup/EPairingType.h"
#include "app/games/puzzles/matchup/SBackgroundAssets.h"
#include "app/games/puzzles/matchup/SPairingTypeAssets.h"
#include "app/games/puzzles/matchup/SPairsSpawnPos.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/runtime/SceneSingleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Pemlo::PairingGame {

class EventPairingGame;
class EventPairingReachedRightSide;
class PairingObjectScript;

// The match-up's rounds: the selection screen, the pairing type's templates, the dealing of a
// round (background, pairs, instruments), the travel and the victory, and the next round behind
// the white cover. It owns every object it creates for a round (m_spawnedPairObjectsList) and the
// loads of the chosen type's templates, released when the child goes back to the selection.
class PairingGameManager : public Kavri::SceneSingleton<PairingGameManager> {
    ENGINE_OBJECT(PairingGameManager, Kavri::SceneSingleton<PairingGameManager>,
                  "Pemlo::PairingGame::PairingGameManager")
public:
    // A round never has more pairs than this (the four layouts).
    static constexpr int kMaxPairs = 4;

    PairingGameManager() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void SetPairingType(EPairingType type);
    void OnClickReturnToLevelSelection();
    void OnPairsMatched(const EventPairingGame& evt);
    void OnPairsReachedDestination(const EventPairingReachedRightSide& evt);
    void AddObjectToList(engine::GameObject* object);
    void RemoveObjectFromList(engine::GameObject* object);
    void AddToDictionary(int pairIndex, PairingObjectScript* pairingObject);
    // The round size for the rounds completed so far: 1, 2, 2, 3, 3, 3, 4, ...
    int SetPairsAmount() const;

    // Pair index -> that pair's objects (left first, then right), in dealing order.
    std::vector<std::pair<int, std::vector<engine::Ref<PairingObjectScript>>>> pairingObjectsDict;
    int pairsSpawnAmount = 0;
    const std::vector<std::shared_ptr<engine::Sprite>>& musicalNotesSpritesList() const {
        return m_musicalNotesSpritesList;
    }
    const std::shared_ptr<engine::Template>& starsParticlesPrefab() const {
        return m_starsParticlesPrefab;
    }

    // State that tests and the touch input read.
    EPairingType selectedPairingType() const { return m_selectedPairingType; }
    int pairsCompletedCount() const { return m_pairsCompletedCount; }
    int matchedPairsAmount() const { return m_matchedPairsAmount; }
    int pairsReachedDestination() const { return m_pairsReachedDestination; }
    const std::vector<int>& randomizeBGIndexList() const { return m_randomizeBGIndexList; }
    // Dealt and uncovered: touches may draw lines.
    bool IsRoundPlayable() const;
    // The white cover is on (a round is being dealt or rebuilt).
    bool IsCovered() const;
    engine::GameObject* backToSelectionButton() const { return m_backToSelectionBtnGO.Get(); }
    VictoryAnimation* victoryAnimation() const { return m_victoryAnimGO.Get(); }

private:
    void OnContentLoadAssetsComplete();
    void OnLoadMatchupAssets(std::uint64_t generation);
    void OnMatchupTemplateLoaded(std::uint64_t generation);
    void PerformCanvasTransition(bool enable);
    void SetMatchupBanners(bool enable, int bgIndex);
    void RandomizeBGSprite();
    void SetBannersScaling(engine::Transform& banner);
    void MoveFromLeftToRight();
    void ClearPairObjects();
    // Forgets the round: its objects, lines, instruments and counters.
    void ForgetRound();
    void FadeOutWhiteScreen();
    void ShowWhiteScreen();
    void SetMusicVolume(float volume);
    engine::Routine SpawnPairsCO();
    engine::Routine ShowVictoryScreenCO();
    engine::Routine TransitionToGameCO();
    engine::Routine ReloadPairingCO();
    engine::Routine CloseWhiteScreenCO();

    // Settings.
    std::vector<SPairingTypeAssets> m_pairingTypeAssets;
    std::vector<SBackgroundAssets> m_backgroundAssets;
    std::vector<engine::ContentRef> m_musicalNotesAssets;
    engine::ContentRef m_starParticlesAsset;
    std::vector<SPairsSpawnPos> m_pairsSpawnPos;
    std::vector<engine::Ref<engine::GameObject>> m_matchUpBannersGO;
    engine::Ref<engine::GameObject> m_levelSelectionBackgroundGO;
    engine::Ref<engine::GameObject> m_levelSelectionButtonsGO;
    engine::Ref<engine::GameObject> m_returnToMainMenuBtnGO;
    engine::Ref<engine::GameObject> m_backToSelectionBtnGO;
    engine::Ref<engine::GameObject> m_cloudsGO;
    engine::Ref<engine::Image> m_pairingBGImage;
    engine::Ref<engine::Transform> m_leftSideParent;
    engine::Ref<engine::Transform> m_rightSideParent;
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnParent;
    float m_restartTimer = 3.0f; // seconds from the victory animation to the next round
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;

    // Runtime state.
    std::vector<std::shared_ptr<engine::Sprite>> m_musicalNotesSpritesList;
    std::shared_ptr<engine::Template> m_starsParticlesPrefab;
    EPairingType m_selectedPairingType = EPairingType::NONE;
    int m_selectedPairTypeIndex = -1;
    std::vector<std::shared_ptr<engine::Template>> m_leftSideList;
    std::vector<std::shared_ptr<engine::Template>> m_rightSideList;
    // The pair indexes whose two templates loaded.
    std::vector<int> m_usablePairIndexes;
    int m_templateLoadsDone = 0;
    std::vector<engine::ContentHandle<std::shared_ptr<engine::Template>>> m_loadedMatchupAssetsList;
    // Loads the game keeps for its whole life (backgrounds, banners, notes, stars).
    std::vector<engine::ContentHandle<std::shared_ptr<engine::Sprite>>> m_sharedSpriteLoads;
    engine::ContentHandle<std::shared_ptr<engine::Template>> m_starsLoad;
    std::vector<engine::Ref<engine::GameObject>> m_spawnedPairObjectsList;
    std::vector<std::shared_ptr<engine::Sprite>> m_backgroundSpritesList;
    std::vector<std::shared_ptr<engine::Sprite>> m_bannerSpritesList;
    std::vector<int> m_randomizeBGIndexList;
    std::vector<int> m_randomizePairIndexList;
    std::vector<engine::Ref<engine::Transform>> m_leftSideTransformList;
    engine::Ref<VictoryAnimation> m_victoryAnimGO;
    int m_pairsCompletedCount = 0;
    int m_matchedPairsAmount = 0;
    int m_pairsReachedDestination = 0;
    // Bumped whenever a type is chosen or left, so loads and routines of an earlier choice that
    // complete late change nothing.
    std::uint64_t m_loadGeneration = 0;
    bool m_roundDealt = false;
    engine::RoutineHandle m_roundRoutine;

    ENGINE_FIELDS(m_pairingTypeAssets, m_backgroundAssets, m_musicalNotesAssets,
                  m_starParticlesAsset, m_pairsSpawnPos, m_matchUpBannersGO,
                  m_levelSelectionBackgroundGO, m_levelSelectionButtonsGO, m_returnToMainMenuBtnGO,
                  m_backToSelectionBtnGO, m_cloudsGO, m_pairingBGImage, m_leftSideParent,
                  m_rightSideParent, m_whiteScreenReloadGO, m_victoryAnimationSpawnParent,
                  m_restartTimer, m_defaultScreenWidth, m_defaultScreenHeight)
    ENGINE_METHODS(OnClickReturnToLevelSelection)
};

} // namespace Pemlo::PairingGame
