#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::CleanUp {

class CleanUpManager;
class VacuumHeadScript;

// Grabs the vacuum head under a finger and drags it within reach of the tube's anchor. One
// finger drags at a time; nothing is grabbed while a round is ending.
class CleanUpClickManager : public Kavri::SceneSingleton<CleanUpClickManager> {
    ENGINE_OBJECT(CleanUpClickManager, engine::Component, "Pemlo::CleanUp::CleanUpClickManager")
public:
    CleanUpClickManager() = default;

    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

    bool isDragging() const { return m_isDragging; }
    // Where the dragged head goes for a pointer at `world`: within m_maxDistance of the anchor.
    engine::Vector3 ReachFor(engine::Vector3 world) const;

private:
    void Press(engine::Vector2 screen);
    void Release();
    void Drag(engine::Vector2 screen);
    void Forget();
    engine::Vector3 WorldAt(engine::Vector2 screen) const;

    // Bits of the vacuum head's layer.
    int m_vaccuumLayer = 1 << 14;
    engine::Ref<engine::Transform> m_tubeAnchorTransform;
    // Farthest the head may be from the anchor, world units.
    float m_maxDistance = 7.0f;
    engine::Ref<engine::Camera> m_mainCam;

    // Runtime state.
    engine::Ref<CleanUpManager> m_gameManager;
    engine::Ref<engine::Transform> m_target;
    bool m_isDragging = false;
    engine::Vector3 m_screenPoint;
    engine::Vector3 m_offset;
    engine::Ref<VacuumHeadScript> m_selectedInteractable;
    int m_fingerId = -1;

    ENGINE_FIELDS(m_vaccuumLayer, m_tubeAnchorTransform, m_maxDistance, m_mainCam)
};

} // namespace Pemlo::CleanUp
