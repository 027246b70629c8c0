/*
 * Moves one piece of trash with two routines that write the same transform: ThrowCO flies it along
 * an arc to its landing point, and SuckCO draws it into the head. VacuumSuck stops a throw in
 * progress before it starts the pull, so the two don't compete for the position. The suck event
 * goes out before the object is destroyed, and the vacuum head counts the piece from it.
 */
#include "app/games/physics/cleanup/TrashInteractableScript.h"

#include "app/games/physics/cleanup/CleanUpEvents.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"
#include "framework/utils/Vector3Util.h"

#include <algorithm>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(TrashInteractableScript)

void TrashInteractableScript::Init(engine::Vector3 startPos, engine::Vector3 endPos) {
    m_dropTrashDuration = engine::Random::Range(0.8f, 1.0f);
    m_offsetY = engine::Random::Range(7.0f, 8.0f);
    m_startPos = startPos;
    m_endPoint = endPos;
    m_isLanded = false;
    m_throwCO = StartRoutine(ThrowCO());
}

engine::Routine TrashInteractableScript::ThrowCO() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 mid = (transform.Position() + m_endPoint) * 0.5f;
    // For ends at equal height the arc peaks at half the offset, so an offset of 7 to 8 gives a
    // peak 3.5 to 4 units up.
    const engine::Vector3 control{mid.x, mid.y + m_offsetY, mid.z};
    float t = 0.0f;
    while (t < m_dropTrashDuration) {
        t += engine::Time::DeltaTime();
        const float u = std::clamp(t / m_dropTrashDuration, 0.0f, 1.0f);
        transform.SetPosition(
            Kavri::Vector3Util::LerpQuadraticBezierMovement(u, m_startPos, control, m_endPoint));
        co_await engine::NextFrame();
    }
    transform.SetPosition(m_endPoint);
    m_isLanded = true;
    m_throwCO = {};
}

void TrashInteractableScript::VacuumSuck(engine::Transform* vacuumTransform) {
    if (m_isBeingSucked || !vacuumTransform) {
        return;
    }
    m_isBeingSucked = true;
    // A piece caught in flight stops flying.
    if (m_throwCO.Valid()) {
        StopRoutine(m_throwCO);
        m_throwCO = {};
    }
    m_targetTransform = engine::Ref<engine::Transform>(vacuumTransform);
    StartRoutine(SuckCO());
}

engine::Routine TrashInteractableScript::SuckCO() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 start = transform.Position();
    const float duration = std::max(m_suckDuration, 1e-4f);
    float t = 0.0f;
    while (t < m_suckDuration) {
        t += engine::Time::DeltaTime();
        // The start is fixed but the target is read each frame, so the piece follows a moving head
        // and still arrives on time. If the head goes away the piece stays put, yet the timer runs
        // out and the event is still raised.
        if (m_targetTransform) {
            transform.SetPosition(engine::Vector3::Lerp(start, m_targetTransform->Position(),
                                                        std::clamp(t / duration, 0.0f, 1.0f)));
        }
        co_await engine::NextFrame();
    }
    Kavri::EventManager::AddEvent(EventVacuumSuckTrash{});
    engine::Destroy(&GetGameObject());
}

} // namespace Pemlo::CleanUp
