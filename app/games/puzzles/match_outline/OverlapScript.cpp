/*
 * Scatters copies of the loaded templates over a zone and takes back those that touch another
 * collider. OnCreated loads the templates and starts ScatterCO once the loads are done. ScatterCO
 * uses the length of m_placed as its position, so removing stickers from the end is what makes it
 * step back and try again. m_done tells callers that the work has ended, whether or not the full
 * amount was placed.
 */
#include "app/games/puzzles/match_outline/OverlapScript.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace Pemlo::MatchingOutline {

ENGINE_REGISTER(SSpawnPoints)
ENGINE_REGISTER(OverlapScript)

void OverlapScript::OnCreated() {
    engine::Component::OnCreated();
    // Sized before the loads start, because each callback writes to its own index. Entries left
    // null are skipped by ScatterCO.
    m_loaded.assign(m_assetReferenceArray.size(), nullptr);
    for (std::size_t i = 0; i < m_assetReferenceArray.size(); ++i) {
        m_loads.Load<engine::Template>(
            m_assetReferenceArray[i].stickerAsset, [this, i](auto loaded) {
                if (loaded->Root()) {
                    m_loaded[i] = loaded;
                    engine::Log::InfoF("[OverlapScript] loaded {}", loaded->Root()->Name());
                }
            });
    }
    // With no entries there is nothing to scatter, so the work counts as done at once.
    if (m_assetReferenceArray.empty()) {
        m_done = true;
        return;
    }
    m_loads.WhenDone([this] {
        if (GetGameObject().ActiveInHierarchy()) {
            StartRoutine(ScatterCO());
        }
    });
}

void OverlapScript::OnDestroyed() {
    engine::Component::OnDestroyed();
    m_loads.ReleaseAll();
}

engine::Vector3 OverlapScript::RandomPoint() const {
    // Needs at least one zone; ScatterCO checks this before it asks for a point.
    const SSpawnPoints& zone = m_spawnZonesArray.front();
    return {engine::Random::Range(zone.minXPos, zone.maxXPos),
            engine::Random::Range(zone.minYPos, zone.maxYPos), 0.0f};
}

bool OverlapScript::IsOverlappingBox(const engine::GameObject& prefab,
                                     const engine::Vector3& point) {
    const auto* box = prefab.GetComponent<engine::BoxCollider2D>();
    if (!box) {
        return false;
    }
    const engine::Vector3 scale = prefab.GetTransform().LocalScale();
    // The box is scaled by the template's local scale: a 2 by 1 box at scale 0.5 is tested as 1 by
    // 0.5.
    const engine::Vector2 size{box->Size().x * scale.x, box->Size().y * scale.y};
    return engine::Physics2D::OverlapBox({point.x, point.y}, size, 0.0f) != nullptr;
}

engine::Routine OverlapScript::ScatterCO() {
    std::vector<std::shared_ptr<engine::Template>> stickers;
    for (const auto& loaded : m_loaded) {
        if (loaded) {
            stickers.push_back(loaded);
        }
    }
    if (stickers.empty() || m_spawnZonesArray.empty() || m_amountToSpawn <= 0) {
        m_done = true;
        co_return;
    }
    const std::size_t amount = static_cast<std::size_t>(m_amountToSpawn);
    // Tries are counted per position and are not reset when the scatter steps back. That bounds
    // the whole loop: four stickers at 50 tries give at most 200 attempts.
    std::vector<int> tries(amount, 0);
    while (m_placed.size() < amount) {
        const std::size_t k = m_placed.size();
        if (++tries[k] > kTriesPerSticker) {
            engine::Log::WarningF(
                "[OverlapScript] the zone '{}' holds only {} of {} stickers apart",
                m_spawnZonesArray.front().zoneName, k, amount);
            break;
        }
        // Templates repeat in order when there are fewer than asked for: three templates and four
        // stickers give 0, 1, 2, 0.
        const auto& prefab = stickers[k % stickers.size()];
        engine::GameObject* placed =
            engine::Instantiate(*prefab->Root(), &GetTransform(), RandomPoint(),
                                prefab->Root()->GetTransform().LocalRotation());
        co_await engine::NextFrame();
        if (!placed) {
            continue;
        }
        m_placed.emplace_back(placed);
        auto* collider = placed->GetComponent<engine::Collider2D>();
        std::vector<engine::Collider2D*> overlaps;
        // A sticker without a collider counts as free of overlaps and stays.
        if (collider) {
            overlaps = collider->Overlap();
            if (overlaps.size() > kMaxOverlapResults) {
                overlaps.resize(kMaxOverlapResults);
            }
        }
        if (overlaps.empty()) {
            engine::Log::Info("[OverlapScript] No overlap detected");
            continue;
        }
        // The new sticker and the one before it go (the first has none before it).
        engine::Destroy(placed);
        m_placed.pop_back();
        // With three stickers down, an overlapping fourth leaves two, so the next pass fills the
        // third position again.
        if (!m_placed.empty()) {
            if (m_placed.back()) {
                engine::Destroy(m_placed.back().Get());
            }
            m_placed.pop_back();
        }
    }
    // Also reached when the tries run out, so PlacedCount may be below the amount.
    m_done = true;
}

} // namespace Pemlo::MatchingOutline
