/*
 * Drives the animals' movement through animator triggers and passes walk changes on to the baby's
 * animator. When the crossing ends, CallWinEvent starts the manager's victory routine.
 */
#include "app/games/physics/balance_bridge/BalancingGameAnimalAnimator.h"

#include "app/games/physics/balance_bridge/BalancingGameManagerPhysics.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace Pemlo::Balancing {

ENGINE_REGISTER(BalancingGameAnimalAnimator)

void BalancingGameAnimalAnimator::OnCreated() {
    Component::OnCreated();
    // An animator set in the scene is kept; the object's own one is just a fallback.
    if (!m_movementAnimator) {
        m_movementAnimator =
            engine::Ref<engine::Animator>(GetGameObject().GetComponent<engine::Animator>());
    }
    if (m_movementAnimator) {
        m_movementAnimator->SetKeepStateOnDisable(false);
    }
}

void BalancingGameAnimalAnimator::StartWalkCycle() {
    m_isWalking = true;
    if (m_babyAnimator) {
        m_babyAnimator->SetBool("IsWalking", true);
    }
}

void BalancingGameAnimalAnimator::EndWalkCycle() {
    m_isWalking = false;
    if (m_babyAnimator) {
        m_babyAnimator->SetBool("IsWalking", false);
    }
}

void BalancingGameAnimalAnimator::CallWinEvent() {
    m_isComplete = true;
    // Starts the routine only for a won level that has no victory display yet, so a repeated clip
    // event does not start a second one.
    if (BalancingGameManagerPhysics* manager = BalancingGameManagerPhysics::Find();
        manager && manager->HasWon() && !manager->HasVictoryAnimation()) {
        StartRoutine(manager->PlayWinAnimation());
    }
}

void BalancingGameAnimalAnimator::ResetAnimations() {
    // A trigger that was set but not used would stay pending and could fire in a later level.
    if (m_movementAnimator) {
        m_movementAnimator->ResetTrigger("GameStart");
        m_movementAnimator->ResetTrigger("BridgeCrossed");
        m_movementAnimator->ResetTrigger("ResetAnim");
    }
}

void BalancingGameAnimalAnimator::SetMovementAnimatorTrigger(std::string triggerName) {
    if (m_movementAnimator) {
        m_movementAnimator->SetTrigger(triggerName);
    }
}

void BalancingGameAnimalAnimator::ApplyAnimator(engine::Animator* animator) {
    // Until an animator is given here, the walk methods change nothing but m_isWalking.
    m_babyAnimator = engine::Ref<engine::Animator>(animator);
}

} // namespace Pemlo::Balancing
