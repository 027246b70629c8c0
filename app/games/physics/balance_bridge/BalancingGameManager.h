/*
 * Holds the settings, scene references and progress of a balance game whose beam is moved by a
 * BridgeBalancer. Building a level, weighing the containers and handling the win are separate
 * entry points, and all of them work on the one set of fields below. Weight value and lever ratio
 * are kept per side, beside that side's container and label. Other code follows the game through
 * const accessors, which lend pointers or a const reference and pass on no ownership.
 */
#pragma once

#include "app/games/physics/balance_bridge/BalancingEvents.h"
#include "app/games/physics/balance_bridge/BridgeBalancer.h"
#include "app/games/physics/balance_bridge/SLevelSetup.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightDispersion.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <vector>

namespace Pemlo {
// Declared only, which is enough for the Ref member below and keeps the animation's header out of
// every file that includes this one.
class VictoryAnimation;
}

namespace Pemlo::Balancing {

// The joint-less balance bridge: the same weights and containers, moved by BridgeBalancer
// instead of joints; the hero walks across at a win. Generated levels fix 1 or more weights in
// the left container and offer what balances them (BalanceLevelGenerator at ratios 1:1, the
// comparison of equal fulcrums being a plain sum).
class BalancingGameManager : public Kavri::SceneSingleton<BalancingGameManager> {
    ENGINE_OBJECT(BalancingGameManager, engine::Component, "Pemlo::Balancing::BalancingGameManager")
public:
    BalancingGameManager() = default;

    static BalancingGameManager* Find();

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    void GenerateLevel();
    void OnWin(const EventBalancingGame_OnWin& evt);
    void BalanceContainers();
    WeightDispersion GetDispersionType() const { return m_weightDispersion; }

    // For tests and the click manager.
    bool IsLevelReady() const { return m_levelReady; }
    bool HasWon() const { return m_hasWon; }
    bool IsCovered() const;
    // Tests the reference to the animation object and not the won flag, so this and HasWon can
    // give different answers at the same moment.
    bool HasVictoryAnimation() const { return static_cast<bool>(m_winAnim); }
    int LevelCompleted() const { return m_levelCompleted; }
    int FixedLevelCount() const { return static_cast<int>(m_fixedLevels.size()); }
    // A borrowed pointer taken out of the Ref. Check it for null, since the reference starts empty
    // and has to be assigned.
    WeightContainerScript* LeftContainer() const { return m_leftWeightContainer.Get(); }
    WeightContainerScript* RightContainer() const { return m_rightWeightContainer.Get(); }
    // Returns the manager's own list by reference, so don't keep it beyond the manager's life.
    // Despite the member's name these are the spawners; the two containers have their own
    // accessors above.
    const std::vector<engine::Ref<engine::Transform>>& Spawners() const {
        return m_weightContainers;
    }
    BridgeBalancer* Balancer() const { return m_bridgeComponent.Get(); }

private:
    void ApplyFulcrum(int shift);
    engine::Routine WinCO();
    engine::Routine CloseCoverCO();
    void ClearLevel();

    // Listed in ENGINE_FIELDS, as m_hasWon is, while BalancingGameManagerPhysics leaves both out
    // as runtime state.
    int m_levelCompleted = 0;
    std::vector<SLevelSetup> m_fixedLevels;
    std::vector<std::shared_ptr<engine::Template>> m_weightTypes;
    std::vector<engine::Ref<engine::Transform>> m_weightContainers; // spawner i offers type i
    int m_roundRequirements = 5;
    int m_weightVarietyIncrease = 1;
    int m_amountToUseIncrease = 1;
    int m_extraSpawnIncrease = 1;
    int m_weightVariety = 1;
    int m_minAmountToUse = 1;
    int m_maxAmountToUse = 3;
    int m_extraSpawns = 2;
    float m_targetWeightValue = 0.0f;
    int m_defaultRatio = 0;
    bool m_isLeftContainerUsed = true;
    // Starts as Equal and is read through GetDispersionType; this class offers no setter for it.
    WeightDispersion m_weightDispersion = WeightDispersion::Equal;
    engine::Ref<WeightContainerScript> m_leftWeightContainer;
    engine::Ref<engine::Text> m_leftText;
    float m_leftWeightValue = 0.0f;
    int m_leftRatio = 0;
    engine::Ref<WeightContainerScript> m_rightWeightContainer;
    engine::Ref<engine::Text> m_rightText;
    float m_rightWeightValue = 0.0f;
    int m_rightRatio = 0;
    engine::Ref<engine::Transform> m_choiceContainer;
    engine::Ref<BridgeBalancer> m_bridgeComponent;
    engine::Ref<engine::Transform> m_bridge;
    engine::Ref<engine::Transform> m_bridgePivot;
    engine::Ref<engine::Transform> m_bridgeFulcrumImage;
    engine::Ref<engine::Text> m_bridgeFulcrumText;
    // A float here, whereas BalancingGameManagerPhysics keeps its field of the same name as a
    // whole number.
    float m_beamPivotRandomRange = 1.0f;
    bool m_hasWon = false;
    engine::Ref<engine::Transform> m_winAnimSpawnPosition;
    engine::Ref<engine::Animator> m_whiteLoadingScreen;
    engine::Ref<engine::Animator> m_PemloCharacter;
    engine::Vector3 m_fulcrumTextOffset{0.0f, -1.15f, 0.0f};

    // The list is written by hand, so a new field that the engine should know must be added here
    // as well as declared above. The three members after it are left out on purpose, being runtime
    // state.
    ENGINE_FIELDS(m_levelCompleted, m_fixedLevels, m_weightTypes, m_weightContainers,
                  m_roundRequirements, m_weightVarietyIncrease, m_amountToUseIncrease,
                  m_extraSpawnIncrease, m_weightVariety, m_minAmountToUse, m_maxAmountToUse,
                  m_extraSpawns, m_targetWeightValue, m_defaultRatio, m_isLeftContainerUsed,
                  m_weightDispersion, m_leftWeightContainer, m_leftText, m_leftWeightValue,
                  m_leftRatio, m_rightWeightContainer, m_rightText, m_rightWeightValue,
                  m_rightRatio, m_choiceContainer, m_bridgeComponent, m_bridge, m_bridgePivot,
                  m_bridgeFulcrumImage, m_bridgeFulcrumText, m_beamPivotRandomRange, m_hasWon,
                  m_winAnimSpawnPosition, m_whiteLoadingScreen, m_PemloCharacter,
                  m_fulcrumTextOffset)

    // Runtime state.
    engine::Ref<VictoryAnimation> m_winAnim;
    engine::Vector3 m_fulcrumImageBase;
    // Starts false, so IsLevelReady reports no level until one has been set up.
    bool m_levelReady = false;
};

} // namespace Pemlo::Balancing
