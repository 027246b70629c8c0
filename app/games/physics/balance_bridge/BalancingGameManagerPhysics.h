/*
 * Declares the manager of the joint-based balance game together with its tuning values and scene
 * references. Loading, level building, weighing and the win share the runtime state at the end of
 * the class, and three flags there tell which stage is running. Private routines carry the steps
 * that take several frames, while the public methods and accessors let input code and tests drive
 * and observe the game. Configured fields are named in ENGINE_FIELDS; those below that list are
 * filled in while the game runs.
 */
#pragma once

#include "app/core/kit/AssetLoads.h"
#include "app/games/physics/balance_bridge/BalanceLevelGenerator.h"
#include "app/games/physics/balance_bridge/BalancingEvents.h"
#include "app/games/physics/balance_bridge/BalancingGameAnimalAnimator.h"
#include "app/games/physics/balance_bridge/SLevelSetupPhysics.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/ui/Text.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo {
// A forward declaration is enough for the Ref member; HasVictoryAnimation is defined in the source
// file, where the full type is included.
class VictoryAnimation;
}

namespace Pemlo::Balancing {

class WeightScript;

// Builds the levels of the balance bridge, checks the balance after every drop and runs the win:
// the beam levelled, the baby animal's crossing, the victory display, the next level behind the
// white cover. Lever ratios are whole numbers of at least 1, so "weight x ratio" is compared
// exactly; every generated level balances with the weights it offers (BalanceLevelGenerator).
class BalancingGameManagerPhysics : public Kavri::SceneSingleton<BalancingGameManagerPhysics> {
    ENGINE_OBJECT(BalancingGameManagerPhysics, engine::Component,
                  "Pemlo::Balancing::BalancingGameManagerPhysics")
public:
    BalancingGameManagerPhysics() = default;

    // The scene's manager, or null, without the error GetInstance logs.
    static BalancingGameManagerPhysics* Find();

    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    // Call this one for a whole level. The three below it are its parts: they neither open input
    // nor weigh the result, and they count on being run in its order.
    void GenerateLevel();
    void GenerateFixedLevel();
    void GenerateTargetWeights();
    void GenerateExtraWeights();
    // Does more than clear: it ends by generating the next level.
    void ClearLevel();
    // Call after any change in a container's contents, since labels, weight values and the win
    // check are refreshed only here.
    void BalanceContainers();
    void OnWin(const EventBalancingGame_OnWin& evt);
    // Must be started as a routine. It removes the animation when it is done and goes on to the
    // next level by itself.
    engine::Routine PlayWinAnimation();
    void SpawnRandomAnimal();
    void ClearAnimal();
    // Does nothing for a null spawner or for one that still holds a live weight.
    void CloneWeight(const WeightScript& weight, engine::Transform* spawnerTransform);
    void UnloadAllContent();

    // The same flag makes GenerateLevel leave out the extra weights.
    bool IsInfiniteSpawn() const { return m_unlimitedContainers; }
    int GetCapacityLimit() const { return m_maxContainerCapacity; }
    int GetFixedWeightCapacity() const { return m_maxFixedWeights; }

    // For tests and the click manager.
    bool IsLevelReady() const { return m_levelReady; }
    bool HasWon() const { return m_hasWon; }
    // True from the start of the beam's turn until just before the win event is raised; HasWon
    // follows when that event is handled.
    bool IsLevelling() const { return m_levelling; }
    bool IsCovered() const;
    bool HasVictoryAnimation() const;
    int LevelCompleted() const { return m_levelCompleted; }
    // Raised by every GenerateLevel call, so it is 1 during the first level while LevelCompleted
    // is still 0.
    int LevelsStarted() const { return m_levelsStarted; }
    int FixedLevelCount() const { return static_cast<int>(m_fixedLevelList.size()); }
    int LeftRatio() const { return m_leftRatio; }
    int RightRatio() const { return m_rightRatio; }
    // Total times ratio, not kilograms: 3 kg at a ratio of 2 reads 6. As of the last
    // BalanceContainers call.
    float LeftWeightValue() const { return m_leftWeightValue; }
    float RightWeightValue() const { return m_rightWeightValue; }
    float TargetWeightValue() const { return m_targetWeightValue; }
    bool IsLeftContainerUsed() const { return m_isLeftContainerUsed; }
    int WeightVariety() const { return m_weightVariety; }
    int ExtraSpawns() const { return m_extraSpawns; }
    WeightContainerScript* LeftContainer() const { return m_leftWeightContainer.Get(); }
    WeightContainerScript* RightContainer() const { return m_rightWeightContainer.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& Spawners() const {
        return m_weightSpawnerList;
    }
    engine::Transform* BridgePivot() const { return m_bridgePivot.Get(); }
    engine::HingeJoint2D* FulcrumJoint() const { return m_fulcrumJoint.Get(); }
    engine::GameObject* Baby() const { return m_babyAnimal.Get(); }
    engine::GameObject* Adult() const { return m_adultAnimal.Get(); }
    // What the generator is given for the next generated level.
    BalanceLevelSettings GeneratorSettings() const;
    int WeightTypeCount() const { return static_cast<int>(m_weightTypeList.size()); }

private:
    void LoadAnimalContent();
    engine::Routine WaitToGenerateLevelCO();
    engine::Routine ReturnToOrigin();
    engine::Routine ReloadGameCO();
    engine::Routine CloseLoadingScreenCO();
    void FadeOutLoadingScreen();
    // Fulcrum shift, ratios, joints and beam of every level.
    void ApplyGeometry(int fulcrumShift);
    void LayOut(const BalanceLevelPlan& plan);
    WeightScript* SpawnWeight(int typeIndex);
    // The last argument tells an ordinary weight, which takes a slot, from the single big one,
    // which does not.
    void PlaceFixed(WeightContainerScript& container, WeightScript& weight, bool inSlot);
    int TypeIndexOf(const std::shared_ptr<engine::Template>& weightType) const;
    void StartPlay();
    void UpdateLabels();
    engine::Rigidbody2D* PivotBody() const;

    // Content.
    std::vector<engine::ContentRef> m_babyAnimalAssetList;
    std::vector<engine::ContentRef> m_adultAnimalAssetList;
    engine::ContentRef m_testAssetReference;
    engine::Ref<engine::Transform> m_babyAnimalParent;
    engine::Ref<engine::Transform> m_animalParent;
    engine::Ref<BalancingGameAnimalAnimator> m_animalAnimator;
    // Levels.
    std::vector<SLevelSetupPhysics> m_fixedLevelList;
    std::vector<std::shared_ptr<engine::Template>> m_weightTypeList; // ascending values
    std::vector<engine::Ref<engine::Transform>> m_weightSpawnerList; // spawner i offers type i
    std::shared_ptr<engine::Template> m_adjustableWeightPrefab;
    // Difficulty.
    int m_roundRequirements = 5;
    // Extra weights added per difficulty step; the step itself comes every m_roundRequirements
    // completed levels.
    int m_extraSpawnIncrease = 1;
    int m_weightVarietyIncrease = 1;
    // A starting value that ClearLevel raises during play, so it holds the current variety and not
    // just the configured one. The same goes for m_extraSpawns.
    int m_weightVariety = 1;
    int m_extraSpawns = 2;
    // The difficulty grows only while the completed count is below this number; the number itself
    // no longer counts.
    int m_roundsTillConstant = 20;
    int m_maxFixedWeights = 2;
    int m_maxWeight = 9;
    int m_beamPivotRandomRange = 1;
    // Look.
    float m_defaultWeightScale = 0.26f;
    // Added to the default scale for each unit of the big weight's value, so a value of 1 gives
    // 0.26 + 0.14 = 0.40.
    float m_weightScaleMultiplier = 0.14f;
    float m_minRopeLength = 1.5f;
    // Used for the side that carries the big weight; every other rope gets the minimum length.
    float m_maxRopeLength = 2.5f;
    float m_rebalanceSpeed = 0.01f; // share of the levelling per frame
    // Modes.
    bool m_randomFulcrumPosition = false;
    bool m_fillBothContainers = true;
    bool m_unlimitedContainers = false;
    // Besides being passed to the generator, this must be on for the difficulty to grow at all.
    bool m_useWeightsAsTargets = false;
    int m_maxContainerCapacity = 4;
    // Scene objects.
    engine::Ref<engine::Transform> m_leftWeightTransform;
    engine::Ref<engine::Transform> m_rightWeightTransform;
    engine::Ref<WeightContainerScript> m_leftWeightContainer;
    engine::Ref<WeightContainerScript> m_rightWeightContainer;
    engine::Ref<engine::Text> m_leftText;
    engine::Ref<engine::Text> m_rightText;
    engine::Ref<engine::Transform> m_bridge;
    engine::Ref<engine::Transform> m_bridgePivot;
    engine::Ref<engine::Transform> m_bridgeFulcrumImage;
    engine::Ref<engine::Text> m_bridgeFulcrumText;
    engine::Ref<engine::HingeJoint2D> m_fulcrumJoint;
    engine::Ref<engine::DistanceJoint2D> m_leftContainerJoint;
    engine::Ref<engine::DistanceJoint2D> m_rightContainerJoint;
    engine::Ref<engine::Transform> m_winAnimSpawnPosition;
    engine::Ref<engine::Animator> m_whiteLoadingScreen;
    // Where the labels show, from their container (or the fulcrum), in world units.
    engine::Vector3 m_leftTextDefaultPos{0.0f, -1.45f, 0.0f};
    engine::Vector3 m_rightTextDefaultPos{0.0f, -1.45f, 0.0f};
    engine::Vector3 m_fulcrumTextOffset{0.0f, -1.15f, 0.0f};
    // The used side's label under the big weight: top - drop x value, world units.
    float m_adjustableLabelTop = -0.95f;
    float m_adjustableLabelDrop = 0.15f;

    // Written by hand, so a new configured field must be added here too. Progress, flags and
    // loaded templates are left out, being set up again at run time.
    ENGINE_FIELDS(m_babyAnimalAssetList, m_adultAnimalAssetList, m_testAssetReference,
                  m_babyAnimalParent, m_animalParent, m_animalAnimator, m_fixedLevelList,
                  m_weightTypeList, m_weightSpawnerList, m_adjustableWeightPrefab,
                  m_roundRequirements, m_extraSpawnIncrease, m_weightVarietyIncrease,
                  m_weightVariety, m_extraSpawns, m_roundsTillConstant, m_maxFixedWeights,
                  m_maxWeight, m_beamPivotRandomRange, m_defaultWeightScale,
                  m_weightScaleMultiplier, m_minRopeLength, m_maxRopeLength, m_rebalanceSpeed,
                  m_randomFulcrumPosition, m_fillBothContainers, m_unlimitedContainers,
                  m_useWeightsAsTargets, m_maxContainerCapacity, m_leftWeightTransform,
                  m_rightWeightTransform, m_leftWeightContainer, m_rightWeightContainer, m_leftText,
                  m_rightText, m_bridge, m_bridgePivot, m_bridgeFulcrumImage, m_bridgeFulcrumText,
                  m_fulcrumJoint, m_leftContainerJoint, m_rightContainerJoint,
                  m_winAnimSpawnPosition, m_whiteLoadingScreen, m_leftTextDefaultPos,
                  m_rightTextDefaultPos, m_fulcrumTextOffset, m_adjustableLabelTop,
                  m_adjustableLabelDrop)

    // Runtime state.
    std::vector<std::shared_ptr<engine::Template>> m_babyAnimalPrefabList;
    // Runs parallel to the baby list: the same index means the same pair, and null marks a
    // template that has not arrived or failed.
    std::vector<std::shared_ptr<engine::Template>> m_adultAnimalPrefabList;
    // Tracks the loads: the first level waits for its IsDone, and OnDestroyed releases them
    // through UnloadAllContent.
    AssetLoads m_loads{"BalanceBridge"};
    engine::ContentHandle<bool> m_initHandle;
    bool m_contentReady = false;
    engine::Ref<engine::GameObject> m_babyAnimal;
    engine::Ref<engine::GameObject> m_adultAnimal;
    int m_levelCompleted = 0;
    int m_levelsStarted = 0;
    // Stays 1 if the left weight transform or the pivot is missing, since OnStarted then has
    // nothing to measure.
    int m_defaultRatio = 1;
    // The two ratios always add up to twice the default once a level has its geometry, as a shift
    // adds to one what it takes from the other.
    int m_leftRatio = 1;
    int m_rightRatio = 1;
    float m_leftWeightValue = 0.0f;
    float m_rightWeightValue = 0.0f;
    // Remains 0 on hand-made levels, which have no drawn target.
    float m_targetWeightValue = 0.0f;
    // Carried from one level to the next: OnWin stores what this level drew and GeneratorSettings
    // hands it to the next draw. It is 0 before the first win and after a hand-made level.
    float m_prevWeightValue = 0.0f;
    // Above 0 when the plan calls for the single big weight. OnWin then remembers this value in
    // place of the target.
    int m_adjustableValue = 0;
    bool m_isLeftContainerUsed = false;
    // The offsets in force for this level. They start from the configured defaults, and LayOut
    // lowers the one on the big weight's side.
    engine::Vector3 m_leftTextOffset;
    engine::Vector3 m_rightTextOffset;
    // Local rest position of the fulcrum image, from which each level's shift is measured and to
    // which ClearLevel returns it.
    engine::Vector3 m_fulcrumImageBase;
    // Only its y is used after OnStarted, because the beam is always centred on x 0.
    engine::Vector3 m_pivotBase;
    bool m_hasWon = false;
    // Set by StartPlay, and cleared when a new level is being built or the reload begins.
    bool m_levelReady = false;
    // Blocks a second levelling routine while one is still turning the beam.
    bool m_levelling = false;
    engine::Ref<VictoryAnimation> m_winAnim;
};

} // namespace Pemlo::Balancing
