#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Pemlo::CleanUp {

// One piece of trash: thrown from the truck in an arc onto the ground, then pulled into the
// vacuum head once, after which it raises EventVacuumSuckTrash and is destroyed.
class TrashInteractableScript : public engine::Component {
    ENGINE_OBJECT(TrashInteractableScript, engine::Component,
                  "Pemlo::CleanUp::TrashInteractableScript")
public:
    TrashInteractableScript() = default;

    // Starts the throw from startPos to endPos.
    void Init(engine::Vector3 startPos, engine::Vector3 endPos);
    // Starts the suction toward the head; a piece already on its way in ignores further calls,
    // so one piece is never counted twice.
    void VacuumSuck(engine::Transform* vacuumTransform);

    bool isBeingSucked() const { return m_isBeingSucked; }
    bool isLanded() const { return m_isLanded; }
    engine::Vector3 endPoint() const { return m_endPoint; }

private:
    engine::Routine ThrowCO();
    engine::Routine SuckCO();

    // Seconds the pull into the head takes.
    float m_suckDuration = 0.25f;

    // Runtime state.
    engine::Ref<engine::Transform> m_targetTransform;
    engine::Vector3 m_startPos;
    engine::Vector3 m_endPoint;
    float m_dropTrashDuration = 1.0f;
    // Height of the arc's control point above the midpoint, world units.
    float m_offsetY = 7.0f;
    engine::RoutineHandle m_throwCO;
    bool m_isBeingSucked = false;
    bool m_isLanded = false;

    ENGINE_FIELDS(m_suckDuration)
};

} // namespace Pemlo::CleanUp
