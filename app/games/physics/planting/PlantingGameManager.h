/*
 * Gathers what the three states share through the manager: the templates, the slots and the
 * counters that decide when one state gives way to the next. seedsPlantedAmount ends the sowing
 * and also picks the slot, while m_fruitsToFeed ends the feeding. The states are held by value and
 * get a pointer back to the manager, so they live exactly as long as it does. The members named in
 * ENGINE_FIELDS are the setup; the rest is built up at run time.
 */
#pragma once

#include "app/core/kit/StateMachine.h"
#include "app/games/physics/planting/PlantingEvents.h"
#include "app/games/physics/planting/PlantingStates.h"
#include "app/games/physics/planting/SPlantSeedsPos.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo::PlantingGame {

class PlantGrowthScript;

// Runs the planting game: two bags to plant, the hose to water them, a plant that grows three
// fruits to feed to the hero and the animal, then two new bags, without end. Owns the three states
// (the machine only points at them) and every template it loaded, released when it goes.
class PlantingGameManager : public Kavri::SceneSingleton<PlantingGameManager> {
    ENGINE_OBJECT(PlantingGameManager, engine::Component,
                  "Pemlo::PlantingGame::PlantingGameManager")
public:
    PlantingGameManager();
    ~PlantingGameManager() override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void OnPlantSeeds(const EventPlantSeeds& evt);
    void OnFeedCharactersFruits(const EventFeedCharacterFruits& evt);
    // Despite their names, this and SetPlantedSeedsPos change nothing: they return positions from
    // the slot that seedsPlantedAmount points at.
    engine::Vector3 SetBagsFixedPos() const;
    engine::Vector3 SetPlantedSeedsPos() const;
    void AddPlantedSeedsToList(engine::GameObject& plantedSeedGO);
    void EnablePlantWatering(bool enable);
    void ShowPlantGrowth();
    void SpawnRandomPemloCharacter();
    void SpawnRandomAnimal();
    void SpawnFruits();

    // Null until the template has loaded, and for good if its load failed; the same holds for the
    // droplet.
    engine::GameObject* seedPrefab() const;
    engine::GameObject* waterDropletPrefab() const;
    // The count is also 0 before loading starts, so the flag is needed to tell that from done.
    bool IsLoaded() const { return m_loadsStarted && m_pendingLoads == 0; }
    int fruitsToFeed() const { return m_fruitsToFeed; }
    int plantKind() const { return m_plantKind; }
    int setsSpawned() const { return m_setsSpawned; }
    PlantingState& planting() { return m_planting; }
    WateringState& watering() { return m_watering; }
    FeedingState& feeding() { return m_feeding; }

    StateMachine stateMachine;
    // Plantings since the last watering.
    int seedsPlantedAmount = 0;

private:
    void OnContentLoadAssetsComplete();
    void LoadFinished();
    engine::Routine BagSetCO();
    engine::Routine FruitsCO();

    std::vector<engine::ContentRef> m_sorvelSpriteAssets;
    std::vector<engine::ContentRef> m_animalSpriteAssets;
    std::vector<engine::ContentRef> m_bagOfSeedsAssets;
    std::vector<engine::ContentRef> m_fruitsAssets;
    engine::ContentRef m_seedAsset;
    engine::ContentRef m_waterDropletAsset;
    engine::Ref<engine::GameObject> m_hoseGO;
    engine::Ref<engine::GameObject> m_wateringZoneGO;
    engine::Ref<engine::GameObject> m_fruitPlantGO;
    // An upper limit, as is m_spawnFruitAmount: the number of slots can lower either one.
    int m_seedsAmount = 2;
    int m_spawnFruitAmount = 3;
    // One entry per bag, in planting order: where the bag appears, where it is fixed and where its
    // seeds go.
    std::vector<SPlantSeedsPos> m_plantSeedsPos;
    // Local to the plant, unlike the character positions below, which are used without a parent.
    std::vector<engine::Vector3> m_fruitsSpawnPos;
    engine::Vector3 m_sorvelSpawnPos;
    engine::Vector3 m_animalSpawnPos;

    // Runtime state.
    PlantingState m_planting{this};
    // The states receive this while the manager is still under construction, before the members
    // below exist, so their constructors can do no more than store it.
    WateringState m_watering{this};
    FeedingState m_feeding{this};
    std::shared_ptr<engine::Template> m_seedPrefab;
    std::shared_ptr<engine::Template> m_waterDropletPrefab;
    std::vector<std::shared_ptr<engine::Template>> m_sorvelPrefabList;
    std::vector<std::shared_ptr<engine::Template>> m_animalPrefabList;
    std::vector<std::shared_ptr<engine::Template>> m_seedsPrefabList;
    // Fruit kind i grows on plant kind i (its pictures on the plant).
    std::vector<std::shared_ptr<engine::Template>> m_fruitsPrefabList;
    // References, not owners: a seed may vanish earlier and leave an empty entry.
    std::vector<engine::Ref<engine::GameObject>> m_plantedSeedsGOList;
    engine::Ref<PlantGrowthScript> m_plantGrowthScript;
    // Goes up with each fruit spawned and down with each one eaten.
    int m_fruitsToFeed = 0;
    // Index into m_fruitsPrefabList and into the plant's own table of kinds, so both must list the
    // kinds in the same order.
    int m_plantKind = 0;
    // Goes up only after the whole set is out, a second after its last bag.
    int m_setsSpawned = 0;
    bool m_charactersMade = false;
    engine::ContentHandle<bool> m_initHandle;
    // Every template handle is kept here, failed loads included, until OnDestroyed releases them.
    std::vector<engine::ContentHandle<std::shared_ptr<engine::Template>>> m_handles;
    int m_pendingLoads = 0;
    bool m_loadsStarted = false;

    ENGINE_FIELDS(m_sorvelSpriteAssets, m_animalSpriteAssets, m_bagOfSeedsAssets, m_fruitsAssets,
                  m_seedAsset, m_waterDropletAsset, m_hoseGO, m_wateringZoneGO, m_fruitPlantGO,
                  m_seedsAmount, m_spawnFruitAmount, m_plantSeedsPos, m_fruitsSpawnPos,
                  m_sorvelSpawnPos, m_animalSpawnPos)
};

} // namespace Pemlo::PlantingGame
