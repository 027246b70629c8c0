#pragma once

#include "app/games/physics/balance_bridge/BalancingEvents.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::Balancing {

class WeightScript;

// The joint-less bridge's drags: as BalancingClickManagerPhysics, without sorting orders or
// sounds. A drop takes the slot under the finger, or the container's first free slot.
class BalancingClickManager : public Kavri::SceneSingleton<BalancingClickManager> {
    ENGINE_OBJECT(BalancingClickManager, engine::Component,
                  "Pemlo::Balancing::BalancingClickManager")
public:
    BalancingClickManager() = default;

    static BalancingClickManager* Find();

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
