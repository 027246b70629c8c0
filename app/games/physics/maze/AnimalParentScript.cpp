/*
 * Turns a touch by the baby into the reunion. Collision and trigger contacts both go through
 * Touched, which filters by layer and stores the child's parts for PerformAction. That method
 * animates and turns both animals, then raises the event the manager listens for.
 */
#include "app/games/physics/maze/AnimalParentScript.h"

#include "app/games/physics/maze/AnimalMazeManager.h"
#include "app/games/physics/maze/MazeEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "framework/events/EventManager.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(AnimalParentScript)

void AnimalParentScript::OnStarted() {
    Component::OnStarted();
    m_spriteRenderer = engine::Ref<engine::SpriteRenderer>(
        GetGameObject().GetComponentInChildren<engine::SpriteRenderer>());
}

// Looked up on first use, so it also works before OnStarted.
engine::Animator* AnimalParentScript::animator() {
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void AnimalParentScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Component::OnCollisionEnter2D(collision);
    if (collision.collider) {
        Touched(collision.collider->GetGameObject());
    }
}

void AnimalParentScript::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    Touched(other.GetGameObject());
}

void AnimalParentScript::Touched(engine::GameObject& other) {
    // The mask has one bit per layer: with 1 << 20, layer 20 gives 1 and passes, while layer 5
    // gives 0.
    if (((static_cast<std::uint32_t>(m_playerLayer) >> other.Layer()) & 1u) == 0) {
        return;
    }
    m_childAnimator = engine::Ref<engine::Animator>(other.GetComponent<engine::Animator>());
    m_childSpriteRenderer =
        engine::Ref<engine::SpriteRenderer>(other.GetComponentInChildren<engine::SpriteRenderer>());
    m_childPosX = other.GetTransform().Position().x;
    PerformAction();
}

void AnimalParentScript::PerformAction() {
    const AnimalMazeManager* manager = AnimalMazeManager::Find();
    // Further contacts after the win are ignored; without a manager the reunion still plays.
    if (manager && manager->isGameOver()) {
        return;
    }
    if (engine::Animator* own = animator()) {
        own->SetTrigger("Unite");
    }
    if (m_childAnimator) {
        m_childAnimator->SetTrigger("Unite");
    }
    const float parentX = GetTransform().Position().x;
    // Both pictures face left unflipped: each is set to face the other, whichever way the baby
    // faced while it was dragged.
    if (m_spriteRenderer) {
        // With the parent at x 4 and the baby at 2, the parent stays unflipped and the baby is
        // flipped to face right. At equal x neither is flipped.
        m_spriteRenderer->SetFlipX(m_childPosX > parentX);
    }
    if (m_childSpriteRenderer) {
        m_childSpriteRenderer->SetFlipX(m_childPosX < parentX);
    }
    Kavri::EventManager::AddEvent(EventReachedParent{});
}

} // namespace Pemlo::AnimalMaze
