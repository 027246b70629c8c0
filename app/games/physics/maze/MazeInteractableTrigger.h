#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Pemlo::AnimalMaze {

// The zone around a collectable item, on the item's root: while the baby is inside the item
// jiggles, again after each cooldown.
class MazeInteractableTrigger : public engine::Component {
    ENGINE_OBJECT(MazeInteractableTrigger, engine::Component,
                  "Pemlo::AnimalMaze::MazeInteractableTrigger")
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Sets "Jiggle" when it is not set and the baby is in the zone.
    void PlayJiggleAnimation();
    bool isPlayerInTrigger() const { return m_isPlayerInTrigger; }

private:
    bool IsPlayer(engine::Collider2D& other) const;

    std::int32_t m_playerLayer = 1 << 20;
    // The item's animation controller.
    engine::Ref<engine::Animator> m_animator;

    // Runtime state.
    bool m_isPlayerInTrigger = false;

    ENGINE_FIELDS(m_playerLayer, m_animator)
};

} // namespace Pemlo::AnimalMaze
