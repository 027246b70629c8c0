/*
 * Runs the joint-based balance game from loading to the next level. OnStarted measures the scene,
 * the animal templates are loaded, and WaitToGenerateLevelCO then calls GenerateLevel, which sets
 * the geometry, places and offers weights and opens input. BalanceContainers weighs each side as
 * total times lever ratio; equality starts ReturnToOrigin, which levels the beam and raises the
 * event that OnWin handles. PlayWinAnimation leads on through ReloadGameCO to ClearLevel, which
 * ends by generating the next level. The flags m_levelReady, m_levelling and m_hasWon keep these
 * stages from overlapping.
 */
#include "app/games/physics/balance_bridge/BalancingGameManagerPhysics.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/physics/balance_bridge/BalancingClickManagerPhysics.h"
#include "app/games/physics/balance_bridge/BalancingGameAnimalAnimator.h"
#include "app/games/physics/balance_bridge/BalancingPieces.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pemlo::Balancing {

ENGINE_REGISTER(SFixedWeightListPhysics)
ENGINE_REGISTER(SLevelSetupPhysics)
ENGINE_REGISTER(BalancingGameManagerPhysics)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// Leaves z out, so objects drawn at different depths still measure by their place on the screen
// plane.
float PlaneDistance(const engine::Transform& a, const engine::Transform& b) {
    const engine::Vector3 d = a.Position() - b.Position();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Rounds for display only: a total of 2.5 reads "2kg", while BalanceContainers compares the
// unrounded total.
std::string Kg(float total) {
    return fmt::format("{}kg", RoundHalfEven(total));
}
} // namespace

BalancingGameManagerPhysics* BalancingGameManagerPhysics::Find() {
    const auto found = engine::FindObjectsOfType<BalancingGameManagerPhysics>();
    // With several managers in the scene the first one found is returned.
    return found.empty() ? nullptr : found.front();
}

void BalancingGameManagerPhysics::OnCreated() {
    SceneSingleton::OnCreated();
}

void BalancingGameManagerPhysics::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &BalancingGameManagerPhysics::OnWin);
}

void BalancingGameManagerPhysics::OnDisabled() {
    SceneSingleton::OnDisabled();
    // Undoes the registration made in OnEnabled, so each enable and disable must stay a pair.
    Kavri::EventManager::RemoveListener(this, &BalancingGameManagerPhysics::OnWin);
}

void BalancingGameManagerPhysics::OnDestroyed() {
    SceneSingleton::OnDestroyed();
    UnloadAllContent();
}

void BalancingGameManagerPhysics::OnStarted() {
    SceneSingleton::OnStarted();
    if (m_leftWeightTransform && m_bridgePivot) {
        // The unshifted arm length in whole units, measured before any level moves the pivot. A
        // distance of 2.8 gives 3, and one below a half is raised to 1 so that a ratio is not 0
        // from the start.
        m_defaultRatio =
            std::max(1, RoundHalfEven(PlaneDistance(*m_leftWeightTransform, *m_bridgePivot)));
    }
    if (m_bridgePivot) {
        // Saved before ApplyGeometry first moves the pivot; its y is the height the beam returns
        // to on every level.
        m_pivotBase = m_bridgePivot->Position();
    }
    if (m_bridgeFulcrumImage) {
        // Every shift is added to this rest position and not to the current one, so shifts don't
        // pile up from level to level.
        m_fulcrumImageBase = m_bridgeFulcrumImage->LocalPosition();
    }
    m_leftTextOffset = m_leftTextDefaultPos;
    m_rightTextOffset = m_rightTextDefaultPos;
    if (auto* clicks = BalancingClickManagerPhysics::Find()) {
        // Input stays off while content loads; StartPlay turns it on once a level stands.
        clicks->m_isEnabled = false;
    }
    m_initHandle = StartContentFor(*this, &BalancingGameManagerPhysics::LoadAnimalContent);
}

void BalancingGameManagerPhysics::LoadAnimalContent() {
    // Both lists get their full size with nulls first. Loads may finish in any order, and each
    // writes to its own index, so baby i and adult i stay a pair and a failed load leaves a null.
    m_babyAnimalPrefabList.assign(m_babyAnimalAssetList.size(), nullptr);
    m_adultAnimalPrefabList.assign(m_adultAnimalAssetList.size(), nullptr);
    m_loads.ReleaseAll();
    m_loads.Load<engine::Template>(m_testAssetReference);
    engine::Ref<BalancingGameManagerPhysics> self(this);
    auto load = [&](const engine::ContentRef& reference, std::size_t index, bool baby) {
        // The callback holds a Ref and copies of the index and side, because it may run after this
        // method has returned or after the manager is gone.
        m_loads.Load<engine::Template>(
            reference, [self, index, baby](std::shared_ptr<engine::Template> loaded) {
                if (!self) {
                    return;
                }
                auto& list = baby ? self->m_babyAnimalPrefabList : self->m_adultAnimalPrefabList;
                // Guards against a list that has changed size since the load was requested.
                if (index < list.size()) {
                    list[index] = std::move(loaded);
                }
            });
    };
    for (std::size_t i = 0; i < m_babyAnimalAssetList.size(); ++i) {
        load(m_babyAnimalAssetList[i], i, true);
    }
    for (std::size_t i = 0; i < m_adultAnimalAssetList.size(); ++i) {
        load(m_adultAnimalAssetList[i], i, false);
    }
    StartRoutine(WaitToGenerateLevelCO());
}

engine::Routine BalancingGameManagerPhysics::WaitToGenerateLevelCO() {
    // Checks once per frame until the loads are done. The first level must wait for this, as
    // SpawnRandomAnimal picks only from templates already in the lists.
    while (!m_loads.IsDone()) {
        co_await engine::NextFrame();
    }
    m_contentReady = true;
    GenerateLevel();
}

void BalancingGameManagerPhysics::UnloadAllContent() {
    m_loads.ReleaseAll();
}

engine::Rigidbody2D* BalancingGameManagerPhysics::PivotBody() const {
    // Looked up on each call and null when there is no pivot or it has no body, so callers test
    // the result.
    return m_bridgePivot ? m_bridgePivot->GetGameObject().GetComponent<engine::Rigidbody2D>()
                         : nullptr;
}

bool BalancingGameManagerPhysics::IsCovered() const {
    return m_whiteLoadingScreen && m_whiteLoadingScreen->GetGameObject().ActiveSelf();
}

bool BalancingGameManagerPhysics::HasVictoryAnimation() const {
    return static_cast<bool>(m_winAnim);
}

void BalancingGameManagerPhysics::ClearAnimal() {
    if (m_babyAnimal) {
        engine::Destroy(m_babyAnimal.Get());
    }
    if (m_adultAnimal) {
        engine::Destroy(m_adultAnimal.Get());
    }
    // Destroyed objects must not stay referenced, and SpawnRandomAnimal may find no pair to
    // replace them with.
    m_babyAnimal = {};
    m_adultAnimal = {};
}

void BalancingGameManagerPhysics::SpawnRandomAnimal() {
    ClearAnimal();
    // Baby i and adult i come from the same place of the two lists; a pair with a failed load
    // is left out.
    std::vector<std::size_t> pairs;
    // Collects the usable indices first, so the draw can't land on a gap: with three pairs and
    // adult 1 missing, pairs holds 0 and 2.
    for (std::size_t i = 0; i < m_babyAnimalPrefabList.size(); ++i) {
        if (m_babyAnimalPrefabList[i] && m_babyAnimalPrefabList[i]->Root() &&
            i < m_adultAnimalPrefabList.size() && m_adultAnimalPrefabList[i] &&
            m_adultAnimalPrefabList[i]->Root()) {
            pairs.push_back(i);
        }
    }
    if (!pairs.empty()) {
        // The result indexes pairs directly, so this relies on Range leaving out its upper end.
        const std::size_t i = pairs[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(pairs.size())))];
        engine::GameObject* baby =
            engine::Instantiate(*m_babyAnimalPrefabList[i]->Root(), m_babyAnimalParent.Get());
        engine::GameObject* adult =
            engine::Instantiate(*m_adultAnimalPrefabList[i]->Root(), m_animalParent.Get());
        m_babyAnimal = engine::Ref<engine::GameObject>(baby);
        m_adultAnimal = engine::Ref<engine::GameObject>(adult);
        if (baby && m_animalAnimator) {
            m_animalAnimator->ApplyAnimator(baby->GetComponentInChildren<engine::Animator>());
        }
    }
    // Triggered even when no pair could be spawned, so the movement animator starts each level
    // from the same trigger.
    if (m_animalAnimator) {
        m_animalAnimator->SetMovementAnimatorTrigger("GameStart");
    }
}

// Builds one level in a fixed order: animals, geometry with weights, extras, input, first
// weighing. The geometry has to come before the weighing because it sets the ratios that
// BalanceContainers multiplies by.
void BalancingGameManagerPhysics::GenerateLevel() {
    m_levelReady = false;
    ++m_levelsStarted;
    SpawnRandomAnimal();
    // Hand-made levels come first. With three of them, completed counts 0, 1 and 2 use the list
    // and 3 onwards is generated.
    if (m_levelCompleted < static_cast<int>(m_fixedLevelList.size())) {
        GenerateFixedLevel();
    } else {
        GenerateTargetWeights();
    }
    // Applies to fixed levels too: the extras come on top of the weights the level itself offers.
    if (!m_unlimitedContainers) {
        GenerateExtraWeights();
    }
    // Must come before BalanceContainers, which starts no win while m_levelReady is false.
    StartPlay();
    BalanceContainers();
}

void BalancingGameManagerPhysics::StartPlay() {
    m_levelReady = true;
    if (auto* clicks = BalancingClickManagerPhysics::Find()) {
        clicks->m_isEnabled = true;
    }
    if (engine::Rigidbody2D* body = PivotBody()) {
        // ReturnToOrigin made the body static at the last win; without this the beam would not
        // tilt again.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

// Places fulcrum, beam and joints for a level and derives the ratios from the shift. A shift to
// the right lengthens the left arm: with a default of 3 and a shift of 1 the ratios are 4:2, so 1
// on the left balances 2 on the right. The shift must stay smaller than the default in either
// direction, or a ratio drops to 0 or below.
void BalancingGameManagerPhysics::ApplyGeometry(int fulcrumShift) {
    if (m_bridgeFulcrumImage) {
        engine::Vector3 at = m_fulcrumImageBase;
        at.x += static_cast<float>(fulcrumShift);
        m_bridgeFulcrumImage->SetLocalPosition(at);
    }
    // The beam stays centred and level; the pin moves along it, so the lever arms change.
    if (engine::Rigidbody2D* body = PivotBody()) {
        // Position, angle and both velocities are reset, so no swing from the last level carries
        // over into this one.
        body->SetPosition({0.0f, m_pivotBase.y});
        body->SetRotation(0.0f);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    if (m_bridgePivot) {
        // The transform is set along with the body, so that the distances measured further down
        // start from x 0.
        m_bridgePivot->SetPosition({0.0f, m_pivotBase.y, 0.0f});
        m_bridgePivot->SetLocalRotation(engine::Quaternion::Identity());
    }
    if (m_fulcrumJoint) {
        // The image was moved above, so its world x already holds the shift. The beam is level and
        // centred on x 0, which lets that x serve as the anchor on both sides of the joint.
        const float pinX = m_bridgeFulcrumImage ? m_bridgeFulcrumImage->Position().x
                                                : static_cast<float>(fulcrumShift);
        m_fulcrumJoint->SetAnchor({pinX, 0.0f});
        m_fulcrumJoint->SetConnectedAnchor({pinX, m_fulcrumJoint->ConnectedAnchor().y});
    }
    m_leftRatio = m_defaultRatio + fulcrumShift;
    m_rightRatio = m_defaultRatio - fulcrumShift;
    if (m_bridgeFulcrumText) {
        m_bridgeFulcrumText->SetText(fmt::format("{}:{}", m_leftRatio, m_rightRatio));
    }
    if (m_bridge) {
        engine::Vector3 beam = m_bridge->LocalPosition();
        m_bridge->SetLocalPosition({0.0f, beam.y, 0.0f});
    }
    // Rope ends go where the weight transforms are, in whole units from the centre: transforms 3
    // units to either side give -3 and 3. This is measured after the pivot has been centred.
    if (m_bridgePivot) {
        const float dL = m_leftWeightTransform ? static_cast<float>(RoundHalfEven(PlaneDistance(
                                                     *m_leftWeightTransform, *m_bridgePivot)))
                                               : 0.0f;
        const float dR = m_rightWeightTransform ? static_cast<float>(RoundHalfEven(PlaneDistance(
                                                      *m_rightWeightTransform, *m_bridgePivot)))
                                                : 0.0f;
        if (m_leftContainerJoint) {
            m_leftContainerJoint->SetConnectedAnchor({-dL, 0.0f});
        }
        if (m_rightContainerJoint) {
            m_rightContainerJoint->SetConnectedAnchor({dR, 0.0f});
        }
    }
    // LayOut sets the real target after this call; on a fixed level it stays 0.
    m_targetWeightValue = 0.0f;
}

int BalancingGameManagerPhysics::TypeIndexOf(
    const std::shared_ptr<engine::Template>& weightType) const {
    return WeightTypeIndex(m_weightTypeList, weightType);
}

WeightScript* BalancingGameManagerPhysics::SpawnWeight(int typeIndex) {
    return SpawnWeightOfType(m_weightTypeList, m_weightSpawnerList, typeIndex);
}

void BalancingGameManagerPhysics::PlaceFixed(WeightContainerScript& container, WeightScript& weight,
                                             bool inSlot) {
    PlaceFixedWeight(container, weight, inSlot);
}

void BalancingGameManagerPhysics::GenerateFixedLevel() {
    // Clears what a generated level may have left, as OnWin would otherwise take the old value for
    // this level's.
    m_adjustableValue = 0;
    const SLevelSetupPhysics& level = m_fixedLevelList[static_cast<std::size_t>(m_levelCompleted)];
    ApplyGeometry(level.fulcrumSetup);
    // True as soon as the left list has an entry, even if both sides are filled.
    m_isLeftContainerUsed = !level.LeftWeightList.empty();
    auto fill = [&](WeightContainerScript* container,
                    const std::vector<SFixedWeightListPhysics>& list) {
        if (!container) {
            return;
        }
        container->ShowFixedContainer(true);
        container->ApplyLineRenderer(true);
        for (const SFixedWeightListPhysics& entry : list) {
            for (int k = 0; k < entry.weightAmount; ++k) {
                // Level data names weights by template, spawning goes by index, hence the lookup.
                // An entry that yields no weight is passed over.
                if (WeightScript* weight = SpawnWeight(TypeIndexOf(entry.weightType))) {
                    PlaceFixed(*container, *weight, true);
                }
            }
        }
    };
    fill(m_leftWeightContainer.Get(), level.LeftWeightList);
    fill(m_rightWeightContainer.Get(), level.RightWeightList);
    for (const SFixedWeightListPhysics& entry : level.WeightList) {
        for (int k = 0; k < entry.weightAmount; ++k) {
            // These are left at their spawners for the player and are not put in a container.
            SpawnWeight(TypeIndexOf(entry.weightType));
        }
    }
    m_leftTextOffset = m_leftTextDefaultPos;
    m_rightTextOffset = m_rightTextDefaultPos;
    if (m_leftContainerJoint) {
        m_leftContainerJoint->SetDistance(m_minRopeLength);
    }
    if (m_rightContainerJoint) {
        m_rightContainerJoint->SetDistance(m_minRopeLength);
    }
}

BalanceLevelSettings BalancingGameManagerPhysics::GeneratorSettings() const {
    BalanceLevelSettings s;
    for (const auto& type : m_weightTypeList) {
        const WeightScript* weight =
            type && type->Root() ? type->Root()->GetComponent<WeightScript>() : nullptr;
        // A type without a WeightScript is entered as 0 and not skipped, so that position i here
        // still means type i in m_weightTypeList.
        s.weightValues.push_back(weight ? RoundHalfEven(weight->GetWeight()) : 0);
    }
    s.weightVariety = m_weightVariety;
    s.defaultRatio = m_defaultRatio;
    s.beamPivotRandomRange = m_beamPivotRandomRange;
    s.randomFulcrumPosition = m_randomFulcrumPosition;
    s.useWeightsAsTargets = m_useWeightsAsTargets;
    s.fillBothContainers = m_fillBothContainers;
    s.maxFixedWeights = m_maxFixedWeights;
    s.maxWeight = m_maxWeight;
    const WeightContainerScript* container = m_leftWeightContainer.Get();
    // Only the left container is asked, so both sides are taken to have the same number of slots.
    // Without a container it counts as 1.
    s.slotsPerContainer = container ? static_cast<int>(container->Slots().size()) : 1;
    s.prevWeightValue = m_prevWeightValue;
    return s;
}

void BalancingGameManagerPhysics::GenerateTargetWeights() {
    // The generator gets its random numbers through a callback and returns a plan of type indices
    // and values; nothing appears in the scene until LayOut.
    const BalanceLevelPlan plan = GenerateBalanceLevel(
        GeneratorSettings(), [](int lo, int hi) { return engine::Random::Range(lo, hi); });
    LayOut(plan);
}

// Turns a plan into scene objects. The "used" side gets either one big weight with a value of its
// own or a set of ordinary fixed weights; the other side gets only ordinary ones. Joints and label
// offsets are picked by the same flag, so the code below need not know which side is left.
void BalancingGameManagerPhysics::LayOut(const BalanceLevelPlan& plan) {
    m_isLeftContainerUsed = plan.leftUsed;
    ApplyGeometry(plan.fulcrumShift);
    WeightContainerScript* used =
        plan.leftUsed ? m_leftWeightContainer.Get() : m_rightWeightContainer.Get();
    WeightContainerScript* other =
        plan.leftUsed ? m_rightWeightContainer.Get() : m_leftWeightContainer.Get();
    if (!used || !other) {
        engine::Log::Error("[BalanceBridge] the scene lacks a container");
        return;
    }
    engine::DistanceJoint2D* usedJoint =
        plan.leftUsed ? m_leftContainerJoint.Get() : m_rightContainerJoint.Get();
    engine::DistanceJoint2D* otherJoint =
        plan.leftUsed ? m_rightContainerJoint.Get() : m_leftContainerJoint.Get();
    // References to the members, so the reset below and the later assignments act on the same
    // offsets that OnLateFrame reads.
    engine::Vector3& usedOffset = plan.leftUsed ? m_leftTextOffset : m_rightTextOffset;
    engine::Vector3& otherOffset = plan.leftUsed ? m_rightTextOffset : m_leftTextOffset;
    m_leftTextOffset = m_leftTextDefaultPos;
    m_rightTextOffset = m_rightTextDefaultPos;
    other->ShowFixedContainer(true);
    other->ApplyLineRenderer(true);
    if (plan.adjustableValue > 0 && m_adjustableWeightPrefab && m_adjustableWeightPrefab->Root()) {
        const float w = static_cast<float>(plan.adjustableValue);
        engine::GameObject* copy = engine::Instantiate(*m_adjustableWeightPrefab->Root(), nullptr);
        if (WeightScript* weight = copy ? copy->GetComponent<WeightScript>() : nullptr) {
            // The value is set before the weight goes into the container and its size is worked
            // out from it.
            weight->setWeightValue(w);
            PlaceFixed(*used, *weight, false);
            // With the default numbers a value of 5 gives 0.26 + 5 x 0.14 = 0.96 on all three
            // axes.
            const float scale = m_defaultWeightScale + w * m_weightScaleMultiplier;
            weight->GetTransform().SetLocalScale({scale, scale, scale});
            used->ShowFixedContainer(false);
            used->ApplyLineRenderer(false, weight);
        }
        // Under the big weight, which grows downwards from its hook with its value.
        usedOffset = {0.0f, m_adjustableLabelTop - m_adjustableLabelDrop * w, 0.0f};
        otherOffset = plan.leftUsed ? m_rightTextDefaultPos : m_leftTextDefaultPos;
        if (usedJoint) {
            // Only the side with the big weight hangs on the long rope; in the other branch both
            // ropes are short.
            usedJoint->SetDistance(m_maxRopeLength);
        }
        if (otherJoint) {
            otherJoint->SetDistance(m_minRopeLength);
        }
    } else {
        used->ShowFixedContainer(true);
        used->ApplyLineRenderer(true);
        for (int type : plan.usedFixed) {
            if (WeightScript* weight = SpawnWeight(type)) {
                PlaceFixed(*used, *weight, true);
            }
        }
        if (usedJoint) {
            usedJoint->SetDistance(m_minRopeLength);
        }
        if (otherJoint) {
            otherJoint->SetDistance(m_minRopeLength);
        }
    }
    for (int type : plan.otherFixed) {
        if (WeightScript* weight = SpawnWeight(type)) {
            PlaceFixed(*other, *weight, true);
        }
    }
    // The weights offered to the player: the counterweights first, then those meant for the used
    // side. They only go to the spawners.
    for (int type : plan.counterWeights) {
        SpawnWeight(type);
    }
    for (int type : plan.usedExtra) {
        SpawnWeight(type);
    }
    // Has to come after ApplyGeometry, which sets the target to 0.
    m_targetWeightValue = static_cast<float>(plan.target);
    m_adjustableValue = plan.adjustableValue;
}

void BalancingGameManagerPhysics::GenerateExtraWeights() {
    // The inner max keeps the clamp's bounds in order even for an empty type list. With 3 types a
    // variety of 5 becomes 3.
    const int variety =
        std::clamp(m_weightVariety, 1, std::max(1, static_cast<int>(m_weightTypeList.size())));
    for (int k = 0; k < m_extraSpawns; ++k) {
        SpawnWeight(engine::Random::Range(0, variety));
    }
}

void BalancingGameManagerPhysics::UpdateLabels() {
    if (m_leftWeightContainer && m_leftText) {
        m_leftText->SetText(Kg(m_leftWeightContainer->GetTotalWeight()));
    }
    if (m_rightWeightContainer && m_rightText) {
        m_rightText->SetText(Kg(m_rightWeightContainer->GetTotalWeight()));
    }
}

// Weighs both sides, refreshes the labels and tidies the containers, and starts the win when the
// moments match. With ratios 4:2, totals of 1 and 2 both give 4. Needs both containers; otherwise
// it leaves everything as it was.
void BalancingGameManagerPhysics::BalanceContainers() {
    if (!m_leftWeightContainer || !m_rightWeightContainer) {
        return;
    }
    const float left = m_leftWeightContainer->GetTotalWeight();
    const float right = m_rightWeightContainer->GetTotalWeight();
    m_leftWeightValue = left * static_cast<float>(m_leftRatio);
    m_rightWeightValue = right * static_cast<float>(m_rightRatio);
    UpdateLabels();
    m_leftWeightContainer->OrganizeList(true);
    m_rightWeightContainer->OrganizeList(true);
    // Exact float equality works as long as totals and ratios are whole numbers. The three flags
    // keep a level that isn't ready, is being levelled or is already won from starting a second
    // levelling.
    if (m_levelReady && !m_levelling && !m_hasWon && m_leftWeightValue == m_rightWeightValue) {
        StartRoutine(ReturnToOrigin());
    }
}

// Labels are placed late in the frame, once their containers have moved. The offsets are added in
// world axes, so a label stays straight below its container however the beam tilts.
void BalancingGameManagerPhysics::OnLateFrame() {
    SceneSingleton::OnLateFrame();
    if (m_leftWeightContainer) {
        ShowLabelAt(m_leftText.Get(),
                    m_leftWeightContainer->GetTransform().Position() + m_leftTextOffset);
    }
    if (m_rightWeightContainer) {
        ShowLabelAt(m_rightText.Get(),
                    m_rightWeightContainer->GetTransform().Position() + m_rightTextOffset);
    }
    if (m_bridgeFulcrumImage) {
        ShowLabelAt(m_bridgeFulcrumText.Get(),
                    m_bridgeFulcrumImage->Position() + m_fulcrumTextOffset);
    }
    ArrangeSpawnerPiles(m_weightSpawnerList);
}

// Turns the beam level over several frames and then raises the win event. Input goes off first, so
// no weight can be moved while the beam turns.
engine::Routine BalancingGameManagerPhysics::ReturnToOrigin() {
    m_levelling = true;
    if (auto* clicks = BalancingClickManagerPhysics::Find()) {
        clicks->m_isEnabled = false;
    }
    if (engine::Rigidbody2D* body = PivotBody()) {
        // A static body is not moved by the joints, which would otherwise pull against the
        // rotation set here.
        body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    if (m_bridgePivot) {
        const engine::Quaternion q0 = m_bridgePivot->LocalRotation();
        float t = 0.0f;
        // The lower limit keeps a speed of 0 or less from looping for ever. At the default 0.01
        // per frame the turn takes about 100 frames, whatever time each frame takes.
        const float speed = std::max(1e-3f, m_rebalanceSpeed);
        while (t <= 1.0f) {
            // Tested again on every pass, since the pivot may have been destroyed while the
            // routine was waiting.
            if (m_bridgePivot) {
                m_bridgePivot->SetLocalRotation(
                    engine::Quaternion::Lerp(q0, engine::Quaternion::Identity(), t));
            }
            t += speed;
            co_await engine::NextFrame();
        }
        if (m_bridgePivot) {
            // The last step of t rarely lands exactly on 1, so the level position is set outright.
            m_bridgePivot->SetLocalRotation(engine::Quaternion::Identity());
        }
    }
    m_levelling = false;
    Kavri::EventManager::AddEvent(EventBalancingGame_OnWin{});
}

void BalancingGameManagerPhysics::OnWin(const EventBalancingGame_OnWin&) {
    // Makes a repeated win event harmless: sound, trigger and stored value are dealt with once per
    // level.
    if (m_hasWon) {
        return;
    }
    m_hasWon = true;
    // The next draw is compared with what this level drew: the big weight's value, or the target.
    m_prevWeightValue =
        m_adjustableValue > 0 ? static_cast<float>(m_adjustableValue) : m_targetWeightValue;
    if (m_animalAnimator) {
        m_animalAnimator->SetMovementAnimatorTrigger("BridgeCrossed");
    }
    AudioHandler::GetInstance().Play(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
}

engine::Routine BalancingGameManagerPhysics::PlayWinAnimation() {
    const engine::Vector3 at =
        m_winAnimSpawnPosition ? m_winAnimSpawnPosition->Position() : engine::Vector3::Zero();
    m_winAnim = engine::Ref<VictoryAnimation>(VictoryAnimation::Create(nullptr, at));
    // The reference is tested both here and after the wait, as the animation object may fail to
    // appear or disappear in the meantime.
    if (m_winAnim) {
        m_winAnim->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(4.5);
    if (m_winAnim) {
        engine::Destroy(&m_winAnim->GetGameObject());
    }
    m_winAnim = {};
    StartRoutine(ReloadGameCO());
}

// The count goes up first because ClearLevel uses it for the difficulty step and GenerateLevel for
// choosing the level.
engine::Routine BalancingGameManagerPhysics::ReloadGameCO() {
    ++m_levelCompleted;
    m_levelReady = false;
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(true);
    }
    // Leaves the cover time to show before the old level is taken apart beneath it.
    co_await engine::WaitSeconds(0.5);
    FadeOutLoadingScreen();
    ClearLevel();
    // Reset only now, so m_hasWon is still set while ClearLevel builds and weighs the next level,
    // and that first weighing can't start a win.
    m_hasWon = false;
}

void BalancingGameManagerPhysics::FadeOutLoadingScreen() {
    if (IsCovered()) {
        m_whiteLoadingScreen->SetBool("FadeOut", true);
        // The cover stays active for another 0.3 seconds, since switching it off at once would cut
        // the fade short.
        StartRoutine(CloseLoadingScreenCO());
    }
}

engine::Routine BalancingGameManagerPhysics::CloseLoadingScreenCO() {
    co_await engine::WaitSeconds(0.3);
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(false);
    }
}

// Empties the containers and spawners, raises the difficulty when due and then builds the next
// level itself, so a caller must not call GenerateLevel afterwards.
void BalancingGameManagerPhysics::ClearLevel() {
    if (m_leftWeightContainer) {
        m_leftWeightContainer->ClearWeights();
    }
    if (m_rightWeightContainer) {
        m_rightWeightContainer->ClearWeights();
    }
    m_targetWeightValue = 0.0f;
    UpdateLabels();
    if (m_bridgeFulcrumImage) {
        m_bridgeFulcrumImage->SetLocalPosition(m_fulcrumImageBase);
    }
    if (m_fulcrumJoint) {
        m_fulcrumJoint->SetAnchor({0.0f, 0.0f});
        m_fulcrumJoint->SetConnectedAnchor({0.0f, m_fulcrumJoint->ConnectedAnchor().y});
    }
    ClearSpawners(m_weightSpawnerList);
    // The dragged weight has no parent while it is carried; none is carried now (input is off
    // since the levelling), but a weight left loose would stay on screen for ever.
    for (WeightScript* loose : engine::FindObjectsOfType<WeightScript>()) {
        if (!loose->GetTransform().Parent()) {
            engine::Destroy(&loose->GetGameObject());
        }
    }
    // Runs after the count has gone up. With the defaults 5 and 20 this happens at 5, 10 and 15
    // completed levels, and only in the mode that uses weights as targets. The test for a value
    // above 0 also keeps the remainder from dividing by zero.
    if (m_useWeightsAsTargets && m_roundRequirements > 0 &&
        m_levelCompleted % m_roundRequirements == 0 && m_levelCompleted < m_roundsTillConstant) {
        if (m_weightVariety < static_cast<int>(m_weightTypeList.size())) {
            m_weightVariety += m_weightVarietyIncrease;
        }
        // Grows at each step even when the variety has already reached the number of types.
        m_extraSpawns += m_extraSpawnIncrease;
    }
    if (m_animalAnimator) {
        m_animalAnimator->SetMovementAnimatorTrigger("ResetAnim");
    }
    GenerateLevel();
}

// Refills a spawner with a copy of the given weight, but only if nothing live is left on it.
void BalancingGameManagerPhysics::CloneWeight(const WeightScript& weight,
                                              engine::Transform* spawnerTransform) {
    if (!spawnerTransform) {
        return;
    }
    for (std::size_t i = 0; i < spawnerTransform->ChildCount(); ++i) {
        // Weights already marked for destruction are still children at this point, so they are not
        // counted; otherwise a spawner just emptied would stay empty.
        if (!spawnerTransform->GetChild(i)->GetGameObject().IsDestroyPending()) {
            return;
        }
    }
    engine::GameObject* copy = engine::Instantiate(weight.GetGameObject(), spawnerTransform);
    if (WeightScript* script = copy ? copy->GetComponent<WeightScript>() : nullptr) {
        copy->SetName(weight.GetGameObject().Name());
        script->SetSpawner(spawnerTransform);
        script->SetStartPosition(engine::Vector3::Zero());
        // The weight is copied over from the source explicitly, after instantiation.
        script->CopyWeight(weight);
        if (auto* renderer = script->GetSpriteRenderer()) {
            renderer->SetSortingOrder(6);
        }
    }
}

} // namespace Pemlo::Balancing
