#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/puzzles/match_outline/EventMatchOutline.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace engine {
class Collider2D;
}

namespace Pemlo {
class ASpawnable;
class VictoryAnimation;
} // namespace Pemlo

namespace Pemlo::MatchingOutline {

// One animal of the game: its sticker and its outline, both templates in the game's pack.
struct SMatchOutlineAssetReference {
    ENGINE_RECORD(SMatchOutlineAssetReference,
                  "Pemlo::MatchingOutline::SMatchOutlineAssetReference")
    engine::ContentRef stickerAsset;
    engine::ContentRef slotAsset;
    ENGINE_FIELDS(stickerAsset, slotAsset)
};

// Loads the animals' templates, deals a round of stickers and outlines, counts placements and
// plays the win. Only entries whose sticker and outline both loaded are dealt, and a round deals
// as many as there are entries and places for (never waiting on a draw that cannot end).
class MatchOutlineManager : public Kavri::SceneSingleton<MatchOutlineManager> {
    ENGINE_OBJECT(MatchOutlineManager, engine::Component,
                  "Pemlo::MatchingOutline::MatchOutlineManager")
public:
    MatchOutlineManager() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Tray scale of a sticker relative to its outline.
    float stickersDefaultScaleFactor = 0.8f;

    // For tests and the click manager.
    bool IsCovered() const;
    bool IsRoundReady() const { return m_roundReady; }
    int PlacedStickersAmount() const { return m_placedStickersAmount; }
    // The stickers and outlines actually dealt this round.
    int DealtPairsAmount() const { return m_dealtPairsAmount; }
    const std::vector<int>& RandomStickerIndexList() const { return m_randomStickerIndexList; }
    float OffsetY() const { return m_offsetY; }
    int RoundsStarted() const { return m_roundsStarted; }
    bool HasVictoryAnimation() const;

private:
    void OnContentLoadAssetsComplete();
    void OnStickerPlaced(const EventMatchOutline& evt);
    engine::Routine SpawnStickersCO();
    engine::Routine VictoryCO();
    engine::Routine ReloadCO();
    std::vector<int> Candidates() const;

    std::vector<SMatchOutlineAssetReference> m_assetReferenceArray;
    engine::ContentRef m_loadTestAsset;
    std::vector<engine::Vector3> m_stickerSpawnPoints;
    std::vector<engine::Vector3> m_slotSpawnPointsList;
    engine::Ref<engine::Transform> m_stickerParent;
    engine::Ref<engine::Transform> m_slotParent;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnPosition;
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;
    float m_restartTimer = 3.0f;
    int m_stickersSpawnAmount = 6;
    int m_slotsSpawnAmount = 6;

    // Runtime state.
    std::vector<std::shared_ptr<engine::Template>> m_loadedStickersList;
    std::vector<std::shared_ptr<engine::Template>> m_loadedSlotsList;
    std::vector<engine::Ref<ASpawnable>> m_spawnedObjectsList;
    std::vector<int> m_randomStickerIndexList;
    engine::Collider2D* m_stickerCollider = nullptr;
    engine::Ref<VictoryAnimation> m_victoryAnimGO;
    int m_placedStickersAmount = 0;
    int m_dealtPairsAmount = 0;
    float m_offsetY = 0.0f;
    bool m_roundReady = false;
    bool m_victoryRunning = false;
    int m_roundsStarted = 0;
    AssetLoads m_loads{"MatchOutline"};
    engine::ContentHandle<bool> m_initHandle;

    ENGINE_FIELDS(m_assetReferenceArray, m_loadTestAsset, m_stickerSpawnPoints,
                  m_slotSpawnPointsList, m_stickerParent, m_slotParent,
                  m_victoryAnimationSpawnPosition, m_whiteScreenReloadGO, m_defaultScreenWidth,
                  m_defaultScreenHeight, m_restartTimer, m_stickersSpawnAmount, m_slotsSpawnAmount,
                  stickersDefaultScaleFactor)
};

} // namespace Pemlo::MatchingOutline
