#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

#include <cstdint>

namespace Pemlo::AnimalMaze {

// Drags the baby with one finger: the baby's body is moved towards the finger by physics moves, at
// most 50 units a second, so the maze's walls stop it. A second finger never takes over; a
// cancelled touch just ends the drag.
class AnimalMazeClickManager : public Kavri::SceneSingleton<AnimalMazeClickManager> {
    ENGINE_OBJECT(AnimalMazeClickManager, engine::Component,
                  "Pemlo::AnimalMaze::AnimalMazeClickManager")
public:
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;

    static AnimalMazeClickManager* Find();

    // Ends a drag: no target, not dragging.
    void DeselectPlayerTarget();
    bool isDragging() const { return m_isDragging; }
    engine::Transform* target() const { return m_target.Get(); }
    // The world point of the finger last seen, and whether one was seen yet.
    bool HasPointer() const { return m_hasPointer; }
    engine::Vector2 PointerWorld() const { return m_pointerWorld; }

private:
    void Press(engine::Vector2 screen);
    engine::Vector3 WorldAt(engine::Vector2 screen) const;

    // Bits of the baby's layer.
    std::int32_t m_playerLayer = 1 << 20;
    engine::Ref<engine::Camera> m_mainCam;

    // Runtime state.
    engine::Ref<engine::Transform> m_target;
    bool m_isDragging = false;
    engine::Vector3 m_screenPoint;
    engine::Vector3 m_offset;
    engine::Vector2 m_pointer;
    engine::Vector2 m_pointerWorld;
    bool m_hasPointer = false;
    int m_fingerId = -1;

    ENGINE_FIELDS(m_playerLayer, m_mainCam)
};

} // namespace Pemlo::AnimalMaze
