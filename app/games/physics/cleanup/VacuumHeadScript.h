#pragma once

#include "app/core/kit/IInteractable.h"
#include "app/games/physics/cleanup/CleanUpEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"

namespace Pemlo::CleanUp {

class CleanUpManager;

// The vacuum head at the end of the tube: grabbed and dragged by the child, it turns its suction
// zone on while held, recoils at each piece sucked in, glides home when let go and, home after
// the last piece, starts the victory. A routine handle is empty until its routine is started and
// after it is stopped through it; stopping a routine that has ended does nothing.
class VacuumHeadScript : public engine::Component, public IInteractable {
    ENGINE_OBJECT(VacuumHeadScript, engine::Component, "Pemlo::CleanUp::VacuumHeadScript")
public:
    VacuumHeadScript() = default;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnFrame() override;

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override {}

    void EnableVacuumZone(bool enable);
    void SetRigidbodyKinematic(bool kinematic);
    void SetCanRotate(bool canRotate) { m_canRotate = canRotate; }
    bool canRotate() const { return m_canRotate; }
    void ReturnToStartPos(float time, bool win);
    void OnVacuumSuckTrash(const EventVacuumSuckTrash& evt);

    engine::Rigidbody2D* rigidbody2d();
    engine::Animator* animator();
    // Gliding home (after its wait).
    bool isReturning() const { return m_isReturning; }
    bool isRecoiling() const { return m_pushbackCO.Valid(); }

private:
    engine::Routine PushbackCO();
    engine::Routine ReturnCO(float time, bool win);
    engine::Routine VacuumSfxCO(bool enable);
    engine::Routine FlashingCO();
    void StopHandle(engine::RoutineHandle& handle);

    engine::Ref<engine::GameObject> m_vacuumSuckGO;
    engine::Ref<engine::GameObject> m_tooltip;
    // Units per second; kept for the scene data, nothing reads it.
    float m_moveSpeed = 5.0f;
    // How far the head recoils along its up direction, world units.
    float m_knockbackFactor = 0.2f;
    // Seconds after a release (or the start) before the hint shows.
    float m_flashingTimer = 5.0f;

    // Runtime state.
    engine::Ref<engine::Rigidbody2D> m_rigidbody2d;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<CleanUpManager> m_gameManager;
    bool m_canRotate = false;
    engine::Vector3 m_pushbackStartPos;
    engine::RoutineHandle m_pushbackCO;
    engine::RoutineHandle m_returnToPosCO;
    engine::RoutineHandle m_vacuumSFXCO;
    engine::RoutineHandle m_flashingCO;
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;
    bool m_isReturning = false;

    ENGINE_FIELDS(m_vacuumSuckGO, m_tooltip, m_moveSpeed, m_knockbackFactor, m_flashingTimer)
};

} // namespace Pemlo::CleanUp
