#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <vector>

namespace Pemlo::AnimalVet {

class AnimalVetInjurySlot;

// On a patient's root: knows its injury slots, draws the set shown for one visit, blinks, and
// strikes the win pose. A kind with fewer slots than drawn shows what it has; a kind without
// slots is not drawn, so the draw always ends.
class AnimalVetInjurySpawner : public engine::Component {
    ENGINE_OBJECT(AnimalVetInjurySpawner, engine::Component,
                  "Pemlo::AnimalVet::AnimalVetInjurySpawner")
public:
    static constexpr int kKinds = 8;

    AnimalVetInjurySpawner() = default;

    void OnCreated() override;
    void OnStarted() override;

    int SetupInjuries();
    std::vector<AnimalVetInjurySlot*> GetActiveInjuries() const;
    void HideAll();
    void ShowAll();
    void WinPose();
    int GetCurrentInjuryCount() const { return m_currentInjuryAmount; }
    // Slots of kind k (the draw's order: dirt, cut, fever, splinter, mouth, internal, trap,
    // tranquilliser).
    const std::vector<engine::Ref<AnimalVetInjurySlot>>& SlotsOfKind(int k) const {
        return m_slotLists[static_cast<std::size_t>(k)];
    }
    bool BrokenBone() const { return m_brokenBone; }
    const std::vector<int>& DrawnKinds() const { return m_drawnKinds; }

private:
    int ShowSlots(int kind, int minCount, int maxCount);
    engine::Routine BlinkCO();

    int m_maxInjuryType = 4;
    int m_minDirtSpawn = 6;
    int m_maxDirtSpawn = 8;
    int m_minCutSpawn = 4;
    int m_maxCutSpawn = 6;
    int m_minSplinterSpawn = 4;
    int m_maxSplinterSpawn = 6;
    int m_minTrapSpawn = 1;
    int m_maxTrapSpawn = 1;
    // Blink pause in whole seconds, upper bound excluded.
    int m_minAnimationDelay = 2;
    int m_maxAnimationDelay = 5;
    engine::Ref<engine::Animation> m_eyeBlinkAnimation;
    engine::Ref<engine::Animator> m_animalAnimator;
    engine::Ref<engine::Animator> m_faceAnimator;

    // Runtime state.
    std::array<std::vector<engine::Ref<AnimalVetInjurySlot>>, kKinds> m_slotLists;
    std::vector<int> m_drawnKinds;
    bool m_brokenBone = false;
    int m_currentInjuryAmount = 0;

    ENGINE_FIELDS(m_maxInjuryType, m_minDirtSpawn, m_maxDirtSpawn, m_minCutSpawn, m_maxCutSpawn,
                  m_minSplinterSpawn, m_maxSplinterSpawn, m_minTrapSpawn, m_maxTrapSpawn,
                  m_minAnimationDelay, m_maxAnimationDelay, m_eyeBlinkAnimation, m_animalAnimator,
                  m_faceAnimator)
};

} // namespace Pemlo::AnimalVet
