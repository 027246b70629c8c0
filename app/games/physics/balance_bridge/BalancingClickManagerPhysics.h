#pragma once

#include "app/games/physics/balance_bridge/BalancingEvents.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::Balancing {

class WeightScript;

// Drags weights with one finger: from a spawner or a container onto a container's slot. The
// finger that picked a weight up owns the drag; a cancelled touch puts the weight back where it
// came from, as if it had never been lifted.
class BalancingClickManagerPhysics : public Kavri::SceneSingleton<BalancingClickManagerPhysics> {
    ENGINE_OBJECT(BalancingClickManagerPhysics, engine::Component,
                  "Pemlo::Balancing::BalancingClickManagerPhysics")
public:
    BalancingClickManagerPhysics() = default;

    static BalancingClickManagerPhysics* Find();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void OnWeightDrop(const EventBalancingGame_OnDrop& evt);
    void EnableCollision(bool toEnable) { m_isEnabled = toEnable; }
    bool IsClickEnabled() const { return m_isEnabled; }
    bool IsDragging() const { return m_isDragging; }
    WeightScript* CurrentWeight() const { return m_currentWeight.Get(); }

    // Written by the game manager: off while a level is built and while the beam levels.
    bool m_isEnabled = false;

private:
    void PickUp(engine::Vector2 screen, int finger);
    void Drop(engine::Vector2 screen);
    void Cancel();
    engine::Vector3 WorldPoint(engine::Vector2 screen) const;

    engine::Ref<engine::Camera> m_mainCam;
    int m_slotLayer = 0; // kept for the scene's data; slots are found by their container

    ENGINE_FIELDS(m_mainCam, m_slotLayer)

    // Runtime state.
    engine::Ref<WeightScript> m_currentWeight;
    bool m_isDragging = false;
    int m_dragFinger = -1;
    float m_screenZ = 0.0f;
};

} // namespace Pemlo::Balancing
