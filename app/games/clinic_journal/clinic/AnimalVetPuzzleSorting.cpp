/*
 * Arranges the pieces of a close-up while its template copy is being created, then raises a ready
 * flag at the end of the frame. AnimalVetMiniGameManager waits for that flag before it counts
 * pieces. Both modes draw through DrawDistinct, but m_createdPuzzleIndex holds indexes into
 * m_puzzlePrefabs for a spawner and into m_puzzlePrefabSlots otherwise.
 */
#include "app/games/clinic_journal/clinic/AnimalVetPuzzleSorting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <numeric>

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetPuzzleSorting)

namespace {
// n distinct indexes below `count`, in random order: a partial shuffle, so the draw ends however
// few candidates there are.
std::vector<int> DrawDistinct(int count, int n) {
    std::vector<int> pool(static_cast<std::size_t>(std::max(0, count)));
    std::iota(pool.begin(), pool.end(), 0);
    n = std::clamp(n, 0, count);
    for (int i = 0; i < n; ++i) {
        // The upper bound is excluded. For count 5 and n 2, place 0 swaps with one of 0 to 4, then
        // place 1 with one of 1 to 4, and the first two are kept.
        const int j = engine::Random::Range(i, count);
        std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
    }
    pool.resize(static_cast<std::size_t>(n));
    return pool;
}
} // namespace

void AnimalVetPuzzleSorting::OnCreated() {
    Component::OnCreated();
    m_puzzleReady = false;
    m_createdPuzzleIndex.clear();
    const int slots = static_cast<int>(m_puzzlePrefabSlots.size());
    if (m_useAsSpawner) {
        const int pieces = static_cast<int>(m_puzzlePrefabs.size());
        if (pieces < slots) {
            engine::Log::WarningF(
                "[AnimalVet] {} piece templates for {} slots: {} slots stay empty", pieces, slots,
                slots - pieces);
        }
        // The draw is capped at the number of pieces: 3 pieces for 5 slots fill slots 0 to 2 in
        // random order.
        m_createdPuzzleIndex = DrawDistinct(pieces, slots);
        for (std::size_t k = 0; k < m_createdPuzzleIndex.size(); ++k) {
            const auto& piece = m_puzzlePrefabs[static_cast<std::size_t>(m_createdPuzzleIndex[k])];
            if (piece && piece->Root() && m_puzzlePrefabSlots[k]) {
                if (engine::GameObject* made =
                        engine::Instantiate(*piece->Root(), m_puzzlePrefabSlots[k].Get())) {
                    made->GetTransform().SetLocalPosition(engine::Vector3::Zero());
                    made->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
                }
            }
        }
    } else {
        // All slots are hidden first, so one left active in the template cannot add to the drawn
        // number.
        for (auto& slot : m_puzzlePrefabSlots) {
            if (slot) {
                slot->GetGameObject().SetActive(false);
            }
        }
        // Keeps the range at least one wide. Bounds 6 and 8 give 6 or 7 slots; a minimum of 9 with
        // a maximum of 8 gives low 7 and so exactly 7.
        const int low = std::min(m_minSpawnCount, m_maxSpawnCount - 1);
        const int n = engine::Random::Range(low, std::max(low + 1, m_maxSpawnCount));
        m_createdPuzzleIndex = DrawDistinct(slots, n);
        for (int index : m_createdPuzzleIndex) {
            if (auto& slot = m_puzzlePrefabSlots[static_cast<std::size_t>(index)]) {
                slot->GetGameObject().SetActive(true);
            }
        }
    }
    StartRoutine(ReadyCO());
}

engine::Routine AnimalVetPuzzleSorting::ReadyCO() {
    co_await engine::EndOfFrame();
    m_puzzleReady = true;
}

} // namespace Pemlo::AnimalVet
