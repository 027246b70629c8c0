#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/puzzles/match_outline/MatchOutlineManager.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo::MatchingOutline {

// A rectangle stickers may be scattered in (world units).
struct SSpawnPoints {
    ENGINE_RECORD(SSpawnPoints, "Pemlo::MatchingOutline::SSpawnPoints")
    std::string zoneName;
    float minXPos = 0.0f;
    float maxXPos = 0.0f;
    float minYPos = 0.0f;
    float maxYPos = 0.0f;
    ENGINE_FIELDS(zoneName, minXPos, maxXPos, minYPos, maxYPos)
};

// A trial of scattering stickers without overlaps; no scene of the game uses it. It places its
// stickers in entry order at random points of the first zone, one a frame; a sticker that
// overlaps another is removed with the one placed before it (only itself when it is the first),
// and placing goes on from there. Each sticker gets a bounded number of tries, so a zone too
// small for them all ends the scatter with a warning instead of trying for ever.
class OverlapScript : public engine::Component {
    ENGINE_OBJECT(OverlapScript, engine::Component, "Pemlo::MatchingOutline::OverlapScript")
public:
    static constexpr int kTriesPerSticker = 50;
    static constexpr std::size_t kMaxOverlapResults = 10;

    OverlapScript() = default;

    void OnCreated() override;
    void OnDestroyed() override;

    // Whether the template's box, put at `point`, would overlap a collider already there.
    static bool IsOverlappingBox(const engine::GameObject& prefab, const engine::Vector3& point);

    // What a scene would author; set before the object is first active.
    void Configure(std::vector<SMatchOutlineAssetReference> entries, int amount,
                   std::vector<SSpawnPoints> zones) {
        m_assetReferenceArray = std::move(entries);
        m_amountToSpawn = amount;
        m_spawnZonesArray = std::move(zones);
    }
    bool IsDone() const { return m_done; }
    std::size_t PlacedCount() const { return m_placed.size(); }
    const std::vector<engine::Ref<engine::GameObject>>& Placed() const { return m_placed; }

private:
    engine::Routine ScatterCO();
    engine::Vector3 RandomPoint() const;

    std::vector<SMatchOutlineAssetReference> m_assetReferenceArray;
    int m_amountToSpawn = 4;
    std::vector<SSpawnPoints> m_spawnZonesArray;

    // Runtime state.
    std::vector<std::shared_ptr<engine::Template>> m_loaded;
    AssetLoads m_loads{"OverlapScript"};
    std::vector<engine::Ref<engine::GameObject>> m_placed;
    bool m_done = false;

    ENGINE_FIELDS(m_assetReferenceArray, m_amountToSpawn, m_spawnZonesArray)
};

} // namespace Pemlo::MatchingOutline
