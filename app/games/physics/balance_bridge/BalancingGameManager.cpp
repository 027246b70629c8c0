/*
 * Runs the rounds of the bridge game: builds a level, has the beam balanced, celebrates a win and
 * moves on to the next, harder level. GenerateLevel takes a prepared setup while there are any
 * left and then asks GenerateBalanceLevel for a plan, whose type indices it turns into weights in
 * the left container and at the spawners. A win event starts WinCO, which waits, covers the scene
 * and calls ClearLevel, and that ends by calling GenerateLevel again. m_hasWon and m_levelReady
 * decide whether a win event counts.
 */
#include "app/games/physics/balance_bridge/BalancingGameManager.h"

#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/physics/balance_bridge/BalanceLevelGenerator.h"
#include "app/games/physics/balance_bridge/BalancingClickManager.h"
#include "app/games/physics/balance_bridge/BalancingPieces.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pemlo::Balancing {

ENGINE_REGISTER(SFixedWeightList)
ENGINE_REGISTER(SLevelSetup)
ENGINE_REGISTER(BalancingGameManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
// Distance in the x-y plane, rounded to a whole number; z is ignored. An offset of 3 and 4 gives
// 5. With the default rounding mode halves go to the even number, so 2.5 gives 2.
int Distance(const engine::Transform& a, const engine::Transform& b) {
    const engine::Vector3 d = a.Position() - b.Position();
    return static_cast<int>(std::nearbyint(std::sqrt(d.x * d.x + d.y * d.y)));
}
} // namespace

BalancingGameManager* BalancingGameManager::Find() {
    const auto found = engine::FindObjectsOfType<BalancingGameManager>();
    return found.empty() ? nullptr : found.front();
}

void BalancingGameManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &BalancingGameManager::OnWin);
}

void BalancingGameManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &BalancingGameManager::OnWin);
}

bool BalancingGameManager::IsCovered() const {
    return m_whiteLoadingScreen && m_whiteLoadingScreen->GetGameObject().ActiveSelf();
}

void BalancingGameManager::OnStarted() {
    SceneSingleton::OnStarted();
    // Measured once, before a shift is applied, as the base that ApplyFulcrum subtracts. It has to
    // be known before GenerateLevel runs.
    if (m_leftWeightContainer && m_bridgePivot) {
        m_defaultRatio = Distance(m_leftWeightContainer->GetTransform(), *m_bridgePivot);
    }
    // Shifts are added to this remembered place and not to the current one, so they do not pile up
    // from level to level.
    if (m_bridgeFulcrumImage) {
        m_fulcrumImageBase = m_bridgeFulcrumImage->LocalPosition();
    }
    for (WeightContainerScript* c : {m_leftWeightContainer.Get(), m_rightWeightContainer.Get()}) {
        if (c) {
            c->ApplyLineRenderer(true);
        }
    }
    GenerateLevel();
}

// Moves the fulcrum image first, because the ratios are measured from its new place. With
// containers at -4 and 4, a base distance of 4 and a shift of 1 in the same units, the distances
// are 5 and 3, so the ratios become 1 and -1 and the beam counts as LeftHeavy. A centred fulcrum
// gives 0 and 0, which is Equal.
void BalancingGameManager::ApplyFulcrum(int shift) {
    if (m_bridgeFulcrumImage) {
        engine::Vector3 at = m_fulcrumImageBase;
        at.x += static_cast<float>(shift);
        m_bridgeFulcrumImage->SetLocalPosition(at);
    }
    if (m_leftWeightContainer && m_rightWeightContainer && m_bridgeFulcrumImage) {
        m_leftRatio =
            Distance(m_leftWeightContainer->GetTransform(), *m_bridgeFulcrumImage) - m_defaultRatio;
        m_rightRatio = Distance(m_rightWeightContainer->GetTransform(), *m_bridgeFulcrumImage) -
                       m_defaultRatio;
    }
    if (m_bridgeFulcrumText) {
        m_bridgeFulcrumText->SetText(fmt::format("{}:{}", m_leftRatio, m_rightRatio));
    }
    m_weightDispersion = m_rightRatio < m_leftRatio   ? WeightDispersion::LeftHeavy
                         : m_leftRatio < m_rightRatio ? WeightDispersion::RightHeavy
                                                      : WeightDispersion::Equal;
    if (m_bridge) {
        m_bridge->SetLocalPosition(engine::Vector3::Zero());
    }
}

void BalancingGameManager::GenerateLevel() {
    if (!m_leftWeightContainer || !m_rightWeightContainer) {
        engine::Log::Error("[BalanceBridge] the scene lacks a container");
        return;
    }
    // m_levelCompleted is the index of the prepared level. With three of them, counts 0 to 2 use
    // the list and count 3 is the first generated level.
    if (m_levelCompleted < static_cast<int>(m_fixedLevels.size())) {
        const SLevelSetup& level = m_fixedLevels[static_cast<std::size_t>(m_levelCompleted)];
        ApplyFulcrum(level.fulcrumSetup);
        auto fill = [&](WeightContainerScript& container,
                        const std::vector<SFixedWeightList>& list) {
            for (const SFixedWeightList& entry : list) {
                for (int k = 0; k < entry.weightAmount; ++k) {
                    if (WeightScript* w =
                            SpawnWeightOfType(m_weightTypes, m_weightContainers,
                                              WeightTypeIndex(m_weightTypes, entry.weightType))) {
                        PlaceFixedWeight(container, *w, true);
                    }
                }
            }
        };
        fill(*m_leftWeightContainer, level.LeftWeightList);
        fill(*m_rightWeightContainer, level.RightWeightList);
        // These weights stay at the spawners for the player, unlike the two lists above, which are
        // placed in the containers.
        for (const SFixedWeightList& entry : level.WeightList) {
            for (int k = 0; k < entry.weightAmount; ++k) {
                SpawnWeightOfType(m_weightTypes, m_weightContainers,
                                  WeightTypeIndex(m_weightTypes, entry.weightType));
            }
        }
    } else {
        // A shift cut from a float in [-range, range] to a whole number.
        const float drawn = engine::Random::Range(-m_beamPivotRandomRange, m_beamPivotRandomRange);
        // The cast cuts toward zero: 1.4 becomes 1 and -0.6 becomes 0.
        ApplyFulcrum(static_cast<int>(drawn));
        // The used container is always the left one. The favoured side's additive ratio is
        // not part of the plan: only levels at an even fulcrum are generated as sums.
        BalanceLevelSettings s;
        // The plan answers with indices into this list, which are then used on m_weightTypes. A
        // type without a weight therefore adds 0 instead of being skipped, which keeps both lists
        // in step.
        for (const auto& type : m_weightTypes) {
            const WeightScript* w =
                type && type->Root() ? type->Root()->GetComponent<WeightScript>() : nullptr;
            s.weightValues.push_back(w ? static_cast<int>(std::nearbyint(w->GetWeight())) : 0);
        }
        s.weightVariety = m_weightVariety;
        // With a ratio of 1 the plan is a plain sum: a used side of 3 kg and 2 kg needs 5 kg on
        // the other side.
        s.defaultRatio = 1;
        s.useWeightsAsTargets = true;
        s.fillBothContainers = false;
        // The target uses at most one weight fewer than this number, so it must be at least 2 to
        // leave room for one.
        s.maxFixedWeights = std::max(2, m_maxAmountToUse);
        s.slotsPerContainer = static_cast<int>(m_leftWeightContainer->Slots().size());
        if (m_weightDispersion != WeightDispersion::Equal) {
            ApplyFulcrum(0);
        }
        BalanceLevelPlan plan;
        // Draws again, up to 16 times, for a plan that uses the left side. If none comes, the last
        // plan is still placed on the left, which balances too because both sides have the same
        // ratio.
        for (int attempt = 0; attempt < 16; ++attempt) {
            plan = GenerateBalanceLevel(
                s, [](int lo, int hi) { return engine::Random::Range(lo, hi); });
            if (plan.leftUsed) {
                break;
            }
        }
        m_isLeftContainerUsed = true;
        WeightContainerScript& used = *m_leftWeightContainer;
        for (int type : plan.usedFixed) {
            if (WeightScript* w = SpawnWeightOfType(m_weightTypes, m_weightContainers, type)) {
                PlaceFixedWeight(used, *w, true);
            }
        }
        // Counter-weights and the used side's missing weights are offered at the spawners.
        // otherFixed needs no loop, as fillBothContainers is off.
        for (int type : plan.counterWeights) {
            SpawnWeightOfType(m_weightTypes, m_weightContainers, type);
        }
        for (int type : plan.usedExtra) {
            SpawnWeightOfType(m_weightTypes, m_weightContainers, type);
        }
        m_targetWeightValue = static_cast<float>(plan.target);
    }
    // The inner max keeps the upper bound at 1 or more for an empty type list, since std::clamp
    // needs its low bound not above its high one. A variety of 5 with three types is held to 3.
    const int variety =
        std::clamp(m_weightVariety, 1, std::max(1, static_cast<int>(m_weightTypes.size())));
    for (int k = 0; k < m_extraSpawns; ++k) {
        SpawnWeightOfType(m_weightTypes, m_weightContainers, engine::Random::Range(0, variety));
    }
    // Set before the balancing below, because OnWin ignores a level that is not ready.
    m_levelReady = true;
    if (auto* clicks = BalancingClickManager::Find()) {
        clicks->m_isEnabled = true;
    }
    BalanceContainers();
}

void BalancingGameManager::BalanceContainers() {
    if (m_bridgeComponent) {
        m_bridgeComponent->BalanceContainers(m_weightDispersion);
    }
}

// Places the label from the image's current position each frame, so it follows every fulcrum
// shift.
void BalancingGameManager::OnLateFrame() {
    SceneSingleton::OnLateFrame();
    if (m_bridgeFulcrumImage) {
        ShowLabelAt(m_bridgeFulcrumText.Get(),
                    m_bridgeFulcrumImage->Position() + m_fulcrumTextOffset);
    }
    ArrangeSpawnerPiles(m_weightContainers);
}

void BalancingGameManager::OnWin(const EventBalancingGame_OnWin&) {
    // The beam may be reported level more than once; the first report for a ready level counts and
    // the others are dropped.
    if (m_hasWon || !m_levelReady) {
        return;
    }
    m_hasWon = true;
    if (m_PemloCharacter) {
        m_PemloCharacter->SetTrigger("BridgeCrossed");
    }
    // Dragging stays off from here until GenerateLevel switches it on for the next level.
    if (auto* clicks = BalancingClickManager::Find()) {
        clicks->m_isEnabled = false;
    }
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    StartRoutine(WinCO());
}

// Shows the victory for 4 seconds, then raises the cover and waits another 0.5 seconds before the
// level is replaced beneath it.
engine::Routine BalancingGameManager::WinCO() {
    const engine::Vector3 at =
        m_winAnimSpawnPosition ? m_winAnimSpawnPosition->Position() : engine::Vector3::Zero();
    m_winAnim = engine::Ref<VictoryAnimation>(VictoryAnimation::Create(nullptr, at));
    if (m_winAnim) {
        m_winAnim->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(4.0);
    // Tested again because the animation object may have been destroyed during the wait.
    if (m_winAnim) {
        engine::Destroy(&m_winAnim->GetGameObject());
    }
    m_winAnim = {};
    // Must go up before ClearLevel, which uses the count for the difficulty, and GenerateLevel,
    // which uses it to choose the level.
    ++m_levelCompleted;
    m_levelReady = false;
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(true);
    }
    co_await engine::WaitSeconds(0.5);
    if (IsCovered()) {
        m_whiteLoadingScreen->SetBool("FadeOut", true);
        // Runs as its own routine, so the next level is built at once while the cover takes 0.3
        // seconds to fade.
        StartRoutine(CloseCoverCO());
    }
    ClearLevel();
    // Stays true through ClearLevel, so a win event handled while the next level is being built is
    // ignored.
    m_hasWon = false;
}

engine::Routine BalancingGameManager::CloseCoverCO() {
    co_await engine::WaitSeconds(0.3);
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(false);
    }
}

// Empties the containers and spawners, raises the difficulty and then builds the next level; the
// new numbers must be in place before GenerateLevel reads them. Both containers are needed here.
void BalancingGameManager::ClearLevel() {
    m_leftWeightContainer->ClearWeights();
    m_rightWeightContainer->ClearWeights();
    m_targetWeightValue = 0.0f;
    if (m_bridgeFulcrumImage) {
        m_bridgeFulcrumImage->SetLocalPosition(m_fulcrumImageBase);
    }
    ClearSpawners(m_weightContainers);
    // With a requirement of 5 the difficulty rises after levels 5, 10, 15, 20 and 25, and no more
    // from 30 on. The test for more than 0 also prevents a remainder by zero.
    if (m_levelCompleted < 30 && m_roundRequirements > 0 &&
        m_levelCompleted % m_roundRequirements == 0) {
        // The limit is tested before the step is added, so a maximum of 7 with a step of 2 still
        // goes to 9 and then stays there.
        if (m_maxAmountToUse <= 7) {
            m_minAmountToUse += m_amountToUseIncrease;
            m_maxAmountToUse += m_amountToUseIncrease;
        }
        // The step may carry the variety past the number of types; GenerateLevel clamps it for the
        // extra spawns, and the level generator holds it to the list as well.
        if (m_weightVariety < static_cast<int>(m_weightTypes.size())) {
            m_weightVariety += m_weightVarietyIncrease;
        }
        m_extraSpawns += m_extraSpawnIncrease;
    }
    if (m_PemloCharacter) {
        m_PemloCharacter->SetTrigger("ResetAnim");
    }
    GenerateLevel();
}

} // namespace Pemlo::Balancing
