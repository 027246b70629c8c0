#pragma once

#include "app/core/kit/AssetLoads.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo {
class VictoryAnimation;
}

namespace Pemlo::CleanUp {

// Runs the clean-up rounds: the truck throws the trash, the jeep brings the vacuum head, the
// last piece sucked in brings the victory and, 4 s later, the truck again, without end. Owns the
// trash templates it loaded (released when it goes) and the victory animation on screen.
class CleanUpManager : public Kavri::SceneSingleton<CleanUpManager> {
    ENGINE_OBJECT(CleanUpManager, engine::Component, "Pemlo::CleanUp::CleanUpManager")
public:
    CleanUpManager();
    ~CleanUpManager() override;

    void OnCreated() override;
    void OnDestroyed() override;

    // Called by the head once it is home after the last piece.
    void TriggerVictoryState();
    void SetAnimalsAnimatorSad(bool enable);
    void StartSpawnTrash();
    void StopSFXLoopChannel();
    void SetTrashParentPosition();

    bool IsLoaded() const { return m_loadsStarted && m_loads.IsDone(); }
    int loadedTemplates() const { return static_cast<int>(m_trashPrefabList.size()); }
    int rounds() const { return m_rounds; }
    int victories() const { return m_victories; }
    bool isThrowing() const { return m_isThrowing; }
    VictoryAnimation* victoryAnimation() const;
    // A template index in [0, kinds) not in `used`; once every one has been used, any of them,
    // so a round with fewer templates than pieces repeats some instead of drawing for ever.
    // -1 when there is none to draw.
    static int DrawTemplateIndex(int kinds, const std::vector<int>& used);

    // Pieces on the ground.
    int trashLeft = 0;
    // The last piece is gone and the round is ending.
    bool isGameOver = false;

private:
    void OnContentLoadAssetsComplete();
    engine::Routine SpawnTrashCO();
    engine::Routine VictoryCO();

    std::vector<engine::ContentRef> m_trashAssets;
    // Landing x of the i-th piece, world units.
    std::vector<float> m_xSpawnPoints;
    engine::Ref<engine::GameObject> m_drimmelCarGO;
    engine::Ref<engine::GameObject> m_garbageTruckGO;
    engine::Ref<engine::Transform> m_victoryAnimationSpawnPosition;
    engine::Ref<engine::Transform> m_trashParent;
    engine::Ref<engine::Transform> m_wombatTransform;
    engine::Ref<engine::Transform> m_slothTransform;
    engine::Ref<engine::Animator> m_wombatAnimator;
    engine::Ref<engine::Animator> m_slothAnimator;
    // Seconds from the truck's start to the first throw.
    float m_durationBeforeSpawn = 1.8f;
    float m_minTrashPosY = -3.0f;
    float m_maxTrashPosY = -0.75f;
    // Seconds between two throws.
    float m_trashSpawnInterval = 0.5f;
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;
    // How far the animals move apart vertically on a narrow screen, world units.
    float m_backgroundOffsetY = 0.7f;
    int m_spawnTrashAmount = 7;
    // The disgusted line plays every this many rounds.
    int m_VoiceOverRoundsDelay = 5;

    // Runtime state.
    std::vector<std::shared_ptr<engine::Template>> m_trashPrefabList;
    std::vector<int> m_randomIndexList;
    engine::Ref<VictoryAnimation> m_victoryAnimation;
    int m_VoiceOverCounter = 0;
    engine::ContentHandle<bool> m_initHandle;
    AssetLoads m_loads{"CleanUp"};
    bool m_loadsStarted = false;
    bool m_isThrowing = false;
    int m_rounds = 0;
    int m_victories = 0;

    ENGINE_FIELDS(m_trashAssets, m_xSpawnPoints, m_drimmelCarGO, m_garbageTruckGO,
                  m_victoryAnimationSpawnPosition, m_trashParent, m_wombatTransform,
                  m_slothTransform, m_wombatAnimator, m_slothAnimator, m_durationBeforeSpawn,
                  m_minTrashPosY, m_maxTrashPosY, m_trashSpawnInterval, m_defaultScreenWidth,
                  m_defaultScreenHeight, m_backgroundOffsetY, m_spawnTrashAmount,
                  m_VoiceOverRoundsDelay)
    ENGINE_METHODS(StartSpawnTrash, StopSFXLoopChannel)
};

} // namespace Pemlo::CleanUp
