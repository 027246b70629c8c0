#pragma once

#include "app/games/physics/ocean/OceanEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pemlo::OceanCleanup {

class TrashObjectPool;

// A piece of trash in the water: the submarine's touch scores it once, 0.2 s later, and gives it
// back to the pool; at time-up it goes back at once, unscored.
class TrashObject : public engine::Component {
    ENGINE_OBJECT(TrashObject, engine::Component, "Pemlo::OceanCleanup::TrashObject")
public:
    TrashObject() = default;

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void StopObject(const Event_TimeUp& evt);
    void OnTrashCollided();

    bool collected() const { return m_collected; }

private:
    engine::Routine CollectCO();
    TrashObjectPool* Pool();

    // Runtime state.
    bool m_stopCollision = false;
    // Taken by the submarine and waiting for its point: both of the submarine's colliders, or a
    // touch again within the 0.2 s, must not score it twice.
    bool m_collected = false;
    engine::Ref<TrashObjectPool> m_trashObjectPool;
    engine::Ref<engine::Animator> m_trashAnimator;
};

} // namespace Pemlo::OceanCleanup
