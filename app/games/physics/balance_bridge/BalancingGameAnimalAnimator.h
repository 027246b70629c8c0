#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Pemlo::Balancing {

// The animals' stage: its controller moves the baby across the bridge ("GameStart",
// "BridgeCrossed", "ResetAnim"), and the crossing clip's events call the methods below.
class BalancingGameAnimalAnimator : public engine::Component {
    ENGINE_OBJECT(BalancingGameAnimalAnimator, engine::Component,
                  "Pemlo::Balancing::BalancingGameAnimalAnimator")
public:
    BalancingGameAnimalAnimator() = default;

    void OnCreated() override;

    void StartWalkCycle();
    void EndWalkCycle();
    // The baby has reached its parent: the victory display and the next level.
    void CallWinEvent();
    void ResetAnimations();
    void SetMovementAnimatorTrigger(std::string triggerName);
    void ApplyAnimator(engine::Animator* animator);

    bool IsWalking() const { return m_isWalking; }

private:
    engine::Ref<engine::Animator> m_movementAnimator;
    engine::Ref<engine::Animator> m_babyAnimator;
    bool m_isComplete = false;
    bool m_isWalking = false;

    ENGINE_FIELDS(m_movementAnimator)
    ENGINE_METHODS(StartWalkCycle, EndWalkCycle, CallWinEvent, SetMovementAnimatorTrigger)
};

} // namespace Pemlo::Balancing
