#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/physics/maze/MazeEvents.h"
#include "app/games/physics/maze/SAnimalPairs.h"
#include "app/games/physics/maze/SMazeLayout.h"
#include "app/games/physics/maze/SO_MazeLayout.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo {
class VictoryAnimation;
}

namespace Pemlo::AnimalMaze {

class MazeMoveCamera;

// Runs the animal maze: loads every pair, item, maze, the flower and the pickup effect, lays out a
// maze with a pair, and after the meeting plays the victory and lays out the next maze behind the
// white cover, without end. Owns every template it loaded (released when it goes) and every
// object it made for the maze on screen (destroyed with that maze).
class AnimalMazeManager : public Kavri::SceneSingleton<AnimalMazeManager> {
    ENGINE_OBJECT(AnimalMazeManager, engine::Component, "Pemlo::AnimalMaze::AnimalMazeManager")
public:
    AnimalMazeManager();
    ~AnimalMazeManager() override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // The manager of the running scene, or null (no error logged).
    static AnimalMazeManager* Find();

    bool isGameOver() const { return m_isGameOver; }
    engine::GameObject* pickupVFXGO() const;
    // Where the baby puts its trail dots; cleared at each new maze.
    engine::Transform* dotTrailParentTransform() const { return dotTrailParent.Get(); }

    void CheckCameraTriggers();
    void RemoveObjectFromList(engine::GameObject& object);
    // Records an object that belongs to the maze on screen and goes with it (a pickup effect).
    void AddObjectToList(engine::GameObject& object);
    void SpawnAnimalPair(engine::Vector2 playerStartPos,
                         const std::vector<engine::Vector2>& parentSpawnPoints);
    void SpawnReunionFlower();
    void SpawnVictoryConfetti();
    void ClearMazeObjects();
    void FadeOutWhiteScreen();
    void OnChildReachedParent(const EventReachedParent& evt);

    // What the child sees, for tests and the benchmark.
    bool IsLoaded() const { return m_loadsStarted && m_loads.IsDone(); }
    // A maze is laid out, uncovered and not won yet: the baby can be dragged.
    bool IsPlaying() const;
    int mazeIndex() const { return m_mazeIndex; }
    int mazesLaidOut() const { return m_mazesLaidOut; }
    int randomPairIndex() const { return m_randomPairIndex; }
    int mazeCount() const { return static_cast<int>(m_mazePrefabsList.size()); }
    const std::vector<int>& recentMazes() const { return m_mazeIndexList; }
    const SMazeLayout& selectedMazeLayout() const { return m_selectedMazeLayout; }
    engine::GameObject* babyAnimal() const { return m_babyAnimalGO.Get(); }
    engine::GameObject* parentAnimal() const { return m_parentAnimalGO.Get(); }
    engine::GameObject* spawnedMaze() const { return m_spawnedMazeGO.Get(); }
    engine::GameObject* reunionFlower() const { return m_reunionFlowerInstanceGO.Get(); }
    engine::GameObject* victoryAnimation() const;
    const std::vector<engine::Ref<engine::GameObject>>& mazeSpawnedObjects() const {
        return m_mazeSpawnedObjectsList;
    }
    const std::vector<engine::Ref<MazeMoveCamera>>& cameraTriggers() const {
        return m_cameraTriggersList;
    }
    bool IsCovered() const;
    float defaultCamOrthoSize() const { return m_defaultCamOrthoSize; }

    // Units a second of the camera's move between segments.
    float camMoveSpeed = 5.0f;
    // Where the baby puts its trail dots. One field serves the baby and the clearing, so the trail
    // always goes with its maze.
    engine::Ref<engine::Transform> dotTrailParent;

private:
    void OnContentLoadAssetsComplete();
    void LoadsFinished();
    bool IsPlayable(int index) const;
    engine::Routine SpawnMazeCO();
    engine::Routine VictoryCO();
    engine::Routine ZoomCO();
    engine::Routine ReloadCO();
    engine::Routine HideCoverCO();
    engine::GameObject* Make(const std::shared_ptr<engine::Template>& prefab,
                             engine::Transform* parent, const engine::Vector3& position);

    std::vector<SAnimalPairs> m_animalPairsAssets;
    // In the order of m_mazeLayoutSO's entries.
    std::vector<engine::ContentRef> m_mazeLayouts;
    std::shared_ptr<SO_MazeLayout> m_mazeLayoutSO;
    engine::ContentRef m_pickupVFXAsset;
    engine::ContentRef m_reunionFlowerAsset;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnPosition;
    engine::Ref<engine::GameObject> m_backButtonGO;
    // A full-screen white cover whose animator fades it on its bool "FadeOut".
    engine::Ref<engine::GameObject> m_whiteScreenReloadGO;
    // Seconds from the flower to the white cover.
    float m_durationToFadeOut = 5.0f;
    // The zoom onto the flower divides the camera's size by it.
    float m_orthographicZoomFactor = 1.25f;
    engine::Ref<engine::Camera> m_mainCam;

    // Runtime state.
    AssetLoads m_loads{"AnimalMaze"};
    bool m_loadsStarted = false;
    std::vector<std::shared_ptr<engine::Template>> m_babyPrefabList;
    std::vector<std::shared_ptr<engine::Template>> m_parentPrefabList;
    // Item templates of every pair (pair, then item), so a maze always shows its own pair's items.
    std::vector<std::vector<std::shared_ptr<engine::Template>>> m_interactablePrefabList;
    std::vector<std::shared_ptr<engine::Template>> m_mazePrefabsList;
    std::shared_ptr<engine::Template> m_pickupVFXGO;
    std::shared_ptr<engine::Template> m_reunionFlowerGO;
    int m_randomPairIndex = 0;
    int m_mazeIndex = -1;
    int m_mazesLaidOut = 0;
    std::vector<int> m_mazeIndexList;
    SMazeLayout m_selectedMazeLayout;
    engine::Ref<engine::GameObject> m_spawnedMazeGO;
    engine::Ref<engine::GameObject> m_babyAnimalGO;
    engine::Ref<engine::GameObject> m_parentAnimalGO;
    engine::Ref<engine::GameObject> m_reunionFlowerInstanceGO;
    engine::Ref<VictoryAnimation> m_victoryAnimGO;
    std::vector<engine::Ref<engine::GameObject>> m_mazeSpawnedObjectsList;
    std::vector<engine::Ref<MazeMoveCamera>> m_cameraTriggersList;
    float m_defaultCamOrthoSize = 5.0f;
    bool m_isGameOver = false;
    bool m_laying = false;

    ENGINE_FIELDS(m_animalPairsAssets, m_mazeLayouts, m_mazeLayoutSO, m_pickupVFXAsset,
                  m_reunionFlowerAsset, m_victoryAnimationSpawnPosition, dotTrailParent,
                  m_backButtonGO, m_whiteScreenReloadGO, m_durationToFadeOut,
                  m_orthographicZoomFactor, camMoveSpeed, m_mainCam)
};

} // namespace Pemlo::AnimalMaze
