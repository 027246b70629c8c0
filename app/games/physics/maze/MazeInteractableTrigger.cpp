/*
 * Remembers whether the baby is in the zone and raises the animator's "Jiggle" flag on that basis.
 * Entry asks for a jiggle at once, and later calls to PlayJiggleAnimation repeat it only while the
 * baby remains inside.
 */
#include "app/games/physics/maze/MazeInteractableTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(MazeInteractableTrigger)

bool MazeInteractableTrigger::IsPlayer(engine::Collider2D& other) const {
    return ((static_cast<std::uint32_t>(m_playerLayer) >> other.GetGameObject().Layer()) & 1u) != 0;
}

void MazeInteractableTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    if (IsPlayer(other)) {
        m_isPlayerInTrigger = true;
        PlayJiggleAnimation();
    }
}

void MazeInteractableTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    Component::OnTriggerExit2D(other);
    if (IsPlayer(other)) {
        // A jiggle already under way is left to finish; leaving only prevents the next one.
        m_isPlayerInTrigger = false;
    }
}

void MazeInteractableTrigger::PlayJiggleAnimation() {
    if (m_animator && m_isPlayerInTrigger && !m_animator->GetBool("Jiggle")) {
        m_animator->SetBool("Jiggle", true);
    }
}

} // namespace Pemlo::AnimalMaze
