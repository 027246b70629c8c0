/*
 * Loads the templates, then runs the round as a loop of coroutines and events. When the last load
 * reports, BagSetCO lays out bags; each EventPlantSeeds is counted until the set is sown and
 * watering begins. ShowPlantGrowth clears the seeds and activates the plant, whose SpawnFruits
 * call starts FruitsCO, and that ends in the feeding state. The last fruit eaten collapses the
 * plant and starts BagSetCO again. The kind drawn in ShowPlantGrowth is shared by the plant's
 * pictures and its fruit.
 */
#include "app/games/physics/planting/PlantingGameManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/games/physics/planting/PlantGrowthScript.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(SPlantSeedsPos)
ENGINE_REGISTER(PlantingGameManager)

PlantingGameManager::PlantingGameManager() = default;
PlantingGameManager::~PlantingGameManager() {
    // The states are declared after the machine and so are destroyed before it; clearing the
    // pointer keeps the machine from holding a dead state while it goes.
    stateMachine.currentState = nullptr;
}

void PlantingGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    m_initHandle = StartContentFor(*this, &PlantingGameManager::OnContentLoadAssetsComplete);
    // The planting state is set before any content is in, so OnFrame has a state to update during
    // loading.
    stateMachine.ChangeState(&m_planting);
}

void PlantingGameManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &PlantingGameManager::OnPlantSeeds);
    Kavri::EventManager::AddListener(this, &PlantingGameManager::OnFeedCharactersFruits);
}

void PlantingGameManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &PlantingGameManager::OnPlantSeeds);
    Kavri::EventManager::RemoveListener(this, &PlantingGameManager::OnFeedCharactersFruits);
}

void PlantingGameManager::OnFrame() {
    SceneSingleton::OnFrame();
    stateMachine.UpdateState();
}

// The loaded templates go with the scene: nothing of the game is kept for the next one.
void PlantingGameManager::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    for (auto& handle : m_handles) {
        handle.Release();
    }
    m_handles.clear();
}

engine::GameObject* PlantingGameManager::seedPrefab() const {
    return m_seedPrefab ? m_seedPrefab->Root() : nullptr;
}

engine::GameObject* PlantingGameManager::waterDropletPrefab() const {
    return m_waterDropletPrefab ? m_waterDropletPrefab->Root() : nullptr;
}

void PlantingGameManager::OnContentLoadAssetsComplete() {
    // A load may finish after the manager is gone; the callbacks test this reference before they
    // touch it.
    engine::Ref<PlantingGameManager> self(this);
    // Sized before loading because fruits are stored by index: loads can finish in any order, and
    // a failed one leaves null in its own place, so the later kinds keep their numbers.
    m_fruitsPrefabList.assign(m_fruitsAssets.size(), nullptr);
    // The full total is set before the first load starts, so one that completes at once can't
    // bring the count to zero early. The 2 stands for the seed and the droplet: with 2, 3, 2 and 3
    // listed assets it is 12.
    m_pendingLoads = static_cast<int>(m_sorvelSpriteAssets.size() + m_animalSpriteAssets.size() +
                                      m_bagOfSeedsAssets.size() + m_fruitsAssets.size() + 2);
    m_loadsStarted = true;
    auto load = [&](const engine::ContentRef& reference, auto&& store) {
        auto handle = engine::ContentSystem::LoadAsset<engine::Template>(reference);
        m_handles.push_back(handle);
        handle.OnCompleted([self, store, address = reference.address](const auto& done) {
            if (!self) {
                return;
            }
            if (done.Succeeded() && done.Result()) {
                store(*self, done.Result());
            } else {
                // A failure is logged and still counted by LoadFinished, so one missing asset
                // doesn't hold up the game.
                engine::Log::ErrorF("[Planting] '{}' did not load: {}", address, done.Error());
            }
            self->LoadFinished();
        });
    };
    using TemplatePtr = std::shared_ptr<engine::Template>;
    load(m_seedAsset, [](PlantingGameManager& m, TemplatePtr t) { m.m_seedPrefab = t; });
    load(m_waterDropletAsset,
         [](PlantingGameManager& m, TemplatePtr t) { m.m_waterDropletPrefab = t; });
    // These lists fill in order of completion and skip failures, which is harmless as their
    // entries are only drawn at random.
    for (const auto& reference : m_sorvelSpriteAssets) {
        load(reference,
             [](PlantingGameManager& m, TemplatePtr t) { m.m_sorvelPrefabList.push_back(t); });
    }
    for (const auto& reference : m_animalSpriteAssets) {
        load(reference,
             [](PlantingGameManager& m, TemplatePtr t) { m.m_animalPrefabList.push_back(t); });
    }
    for (const auto& reference : m_bagOfSeedsAssets) {
        load(reference,
             [](PlantingGameManager& m, TemplatePtr t) { m.m_seedsPrefabList.push_back(t); });
    }
    for (std::size_t i = 0; i < m_fruitsAssets.size(); ++i) {
        load(m_fruitsAssets[i],
             [i](PlantingGameManager& m, TemplatePtr t) { m.m_fruitsPrefabList[i] = t; });
    }
}

// Everything is in: the characters come once, then the first bags.
void PlantingGameManager::LoadFinished() {
    // Runs once per load, good or failed, and goes on only at the last one.
    if (--m_pendingLoads > 0) {
        return;
    }
    if (!m_charactersMade) {
        m_charactersMade = true;
        SpawnRandomPemloCharacter();
        SpawnRandomAnimal();
    }
    if (m_seedsPrefabList.empty() || !m_seedPrefab) {
        engine::Log::Error("[Planting] no bag or seed template loaded; nothing to plant");
        return;
    }
    StartRoutine(BagSetCO());
}

void PlantingGameManager::SpawnRandomPemloCharacter() {
    if (m_sorvelPrefabList.empty()) {
        return;
    }
    // Relies on Range leaving out its upper bound, so the size itself is never drawn as an index.
    const auto& chosen = m_sorvelPrefabList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(m_sorvelPrefabList.size())))];
    engine::Instantiate(*chosen->Root(), nullptr, m_sorvelSpawnPos, engine::Quaternion::Identity());
}

void PlantingGameManager::SpawnRandomAnimal() {
    if (m_animalPrefabList.empty()) {
        return;
    }
    const auto& chosen = m_animalPrefabList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(m_animalPrefabList.size())))];
    engine::Instantiate(*chosen->Root(), nullptr, m_animalSpawnPos, engine::Quaternion::Identity());
}

engine::Routine PlantingGameManager::BagSetCO() {
    co_await engine::WaitSeconds(1.0);
    // Each bag needs its own slot, so the smaller number wins: 2 bags with 1 slot lay out 1.
    const int bags = std::min<int>(m_seedsAmount, static_cast<int>(m_plantSeedsPos.size()));
    const int kinds = static_cast<int>(m_seedsPrefabList.size());
    // Matches no index, so the first draw always stands. It is local to the set, so a set may open
    // with the kind that closed the one before.
    int previous = -1;
    for (int i = 0; i < bags; ++i) {
        int index = engine::Random::Range(0, kinds);
        // Two bags in a row differ, when there are two kinds to draw from; with one kind the
        // draw could never end.
        while (kinds > 1 && index == previous) {
            // Each redraw waits a frame, so an unlucky streak doesn't stall the game.
            co_await engine::NextFrame();
            index = engine::Random::Range(0, kinds);
        }
        previous = index;
        engine::Instantiate(*m_seedsPrefabList[static_cast<std::size_t>(index)]->Root(), nullptr,
                            m_plantSeedsPos[static_cast<std::size_t>(i)].bagSpawnPos,
                            engine::Quaternion::Identity());
        co_await engine::WaitSeconds(1.0);
    }
    ++m_setsSpawned;
}

// The count of plantings doubles as the index of the slot in use: 0 for the first bag, 1 for the
// second. It has to be read before OnPlantSeeds raises the count; past the last slot the result is
// the zero vector.
engine::Vector3 PlantingGameManager::SetBagsFixedPos() const {
    const auto i = static_cast<std::size_t>(std::max(seedsPlantedAmount, 0));
    return i < m_plantSeedsPos.size() ? m_plantSeedsPos[i].bagFixedPos : engine::Vector3{};
}

engine::Vector3 PlantingGameManager::SetPlantedSeedsPos() const {
    const auto i = static_cast<std::size_t>(std::max(seedsPlantedAmount, 0));
    return i < m_plantSeedsPos.size() ? m_plantSeedsPos[i].plantedSeedsPos : engine::Vector3{};
}

// Kept so that ShowPlantGrowth can remove the seeds when the plant takes their place.
void PlantingGameManager::AddPlantedSeedsToList(engine::GameObject& plantedSeedGO) {
    m_plantedSeedsGOList.emplace_back(&plantedSeedGO);
}

void PlantingGameManager::OnPlantSeeds(const EventPlantSeeds&) {
    ++seedsPlantedAmount;
    // Watering comes once the whole set is sown (the design's fixed 2 ignored the set's size).
    const int bags = std::min<int>(m_seedsAmount, static_cast<int>(m_plantSeedsPos.size()));
    // With 2 bags the first planting gives 1 and nothing changes; the second gives 2 and starts
    // watering. The threshold never drops below 1.
    if (seedsPlantedAmount >= std::max(bags, 1)) {
        stateMachine.ChangeState(&m_watering);
    }
}

void PlantingGameManager::EnablePlantWatering(bool enable) {
    if (m_hoseGO) {
        m_hoseGO->SetActive(enable);
    }
    if (m_wateringZoneGO) {
        m_wateringZoneGO->SetActive(enable);
    }
}

void PlantingGameManager::ShowPlantGrowth() {
    for (const auto& seed : m_plantedSeedsGOList) {
        // A seed that is already gone leaves an empty reference, which is skipped.
        if (seed) {
            engine::Destroy(seed.Get());
        }
    }
    m_plantedSeedsGOList.clear();
    // Puts the slot index back to the start for the next set of bags.
    seedsPlantedAmount = 0;
    // Collects the indexes of the fruits that loaded, not the templates. If 0 and 2 loaded and 1
    // failed, drawing entry 1 gives kind 2, still the right number for the plant's pictures. With
    // none loaded the kind is 0, and FruitsCO logs that and stops.
    std::vector<int> kinds;
    for (std::size_t i = 0; i < m_fruitsPrefabList.size(); ++i) {
        if (m_fruitsPrefabList[i]) {
            kinds.push_back(static_cast<int>(i));
        }
    }
    // The fruit is chosen with the plant, so the plant that grows is the one that bears it.
    m_plantKind = kinds.empty() ? 0
                                : kinds[static_cast<std::size_t>(
                                      engine::Random::Range(0, static_cast<int>(kinds.size())))];
    if (m_fruitPlantGO) {
        if (auto* growth = m_fruitPlantGO->GetComponent<PlantGrowthScript>()) {
            // Comes before SetActive, because enabling the plant draws stage 0 of whatever kind is
            // set.
            growth->SetKind(m_plantKind);
        }
        m_fruitPlantGO->SetActive(true);
        m_plantGrowthScript =
            engine::Ref<PlantGrowthScript>(m_fruitPlantGO->GetComponent<PlantGrowthScript>());
    }
}

void PlantingGameManager::SpawnFruits() {
    StartRoutine(FruitsCO());
}

engine::Routine PlantingGameManager::FruitsCO() {
    const auto kind = static_cast<std::size_t>(m_plantKind);
    if (kind >= m_fruitsPrefabList.size() || !m_fruitsPrefabList[kind] || !m_fruitPlantGO) {
        engine::Log::Error("[Planting] the plant has no fruit to grow");
        co_return;
    }
    const int count = std::min<int>(m_spawnFruitAmount, static_cast<int>(m_fruitsSpawnPos.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* fruit =
            engine::Instantiate(*m_fruitsPrefabList[kind]->Root(), &m_fruitPlantGO->GetTransform());
        // The fruit is a child of the plant, so its spawn points are relative to the plant.
        fruit->GetTransform().SetLocalPosition(m_fruitsSpawnPos[static_cast<std::size_t>(i)]);
        // Counted as it appears, so m_fruitsToFeed matches what was really spawned, even if the
        // slots allow fewer than asked for.
        ++m_fruitsToFeed;
        co_await engine::WaitSeconds(0.5);
    }
    // Reached only after the last fruit and its half second: 3 fruits take about 1.5 seconds.
    stateMachine.ChangeState(&m_feeding);
}

void PlantingGameManager::OnFeedCharactersFruits(const EventFeedCharacterFruits&) {
    --m_fruitsToFeed;
    // Three fruits count 2, 1, 0, and only the last goes on to end the round.
    if (m_fruitsToFeed > 0) {
        return;
    }
    m_fruitsToFeed = 0;
    stateMachine.ChangeState(&m_planting);
    if (m_plantGrowthScript) {
        m_plantGrowthScript->CollapsePlant();
    }
    // BagSetCO waits a second before its first bag, which leaves the collapse a moment to play.
    StartRoutine(BagSetCO());
}

} // namespace Pemlo::PlantingGame
