#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pemlo::PlantingGame {

// The hero or the animal: eats what it is given.
class PlantingCharacter : public engine::Component {
    ENGINE_OBJECT(PlantingCharacter, engine::Component, "Pemlo::PlantingGame::PlantingCharacter")
public:
    PlantingCharacter() = default;

    engine::Animator* animator();
    void FeedCharacter();
    // Called by the end of the eating animation.
    void ReturnToIdleAnim();
    int eaten() const { return m_eaten; }

private:
    engine::Ref<engine::Animator> m_animator;
    int m_eaten = 0;

    ENGINE_METHODS(ReturnToIdleAnim)
};

} // namespace Pemlo::PlantingGame
