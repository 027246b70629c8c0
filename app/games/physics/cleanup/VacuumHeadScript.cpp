/*
 * Runs the vacuum head: suction zone, sounds, idle hint, recoil and the glide home. Each suck
 * event pushes the head back and lowers the manager's trashLeft; when none are left a winning
 * return starts, and its end triggers the victory. Routines are tracked through handles, and
 * StopHandle both stops one and empties its handle, so a later Valid() test does not act on a
 * stopped routine.
 */
#include "app/games/physics/cleanup/VacuumHeadScript.h"

#include "app/games/physics/cleanup/CleanUpManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(VacuumHeadScript)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

engine::Rigidbody2D* VacuumHeadScript::rigidbody2d() {
    if (!m_rigidbody2d) {
        m_rigidbody2d = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    }
    return m_rigidbody2d.Get();
}

engine::Animator* VacuumHeadScript::animator() {
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void VacuumHeadScript::OnEnabled() {
    Component::OnEnabled();
    m_canSelect = true;
    const engine::Vector3 local = GetTransform().LocalPosition();
    // Home is wherever the head stands in local space when enabled, so enabling it away from its
    // rest place changes where later returns end.
    m_startingPos = {local.x, local.y};
    Kavri::EventManager::AddListener(this, &VacuumHeadScript::OnVacuumSuckTrash);
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void VacuumHeadScript::OnDisabled() {
    Component::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &VacuumHeadScript::OnVacuumSuckTrash);
    // Routines stop with the object; their handles must not outlive them.
    m_pushbackCO = {};
    m_returnToPosCO = {};
    m_vacuumSFXCO = {};
    m_flashingCO = {};
    m_isReturning = false;
}

void VacuumHeadScript::OnStarted() {
    Component::OnStarted();
    m_gameManager = engine::Ref<CleanUpManager>(CleanUpManager::GetInstance());
    // Rotation stays locked until the jeep's arrival cue unlocks it, and ReturnCO locks it again.
    m_canRotate = false;
    m_flashingCO = StartRoutine(FlashingCO());
}

void VacuumHeadScript::OnFrame() {
    Component::OnFrame();
    // Dragging the head away cancels its recoil.
    if (m_pushbackCO.Valid() &&
        (GetTransform().Position() - m_pushbackStartPos).Magnitude() > 0.6f) {
        StopHandle(m_pushbackCO);
    }
}

void VacuumHeadScript::StopHandle(engine::RoutineHandle& handle) {
    if (handle.Valid()) {
        StopRoutine(handle);
        handle = {};
    }
}

void VacuumHeadScript::EnableVacuumZone(bool enable) {
    if (!m_vacuumSuckGO) {
        return;
    }
    if (m_flashingCO.Valid()) {
        StopHandle(m_flashingCO);
        if (engine::Animator* a = animator()) {
            a->SetBool("Flashing", false);
        }
        if (m_tooltip) {
            m_tooltip->SetActive(false);
        }
    }
    m_vacuumSuckGO->SetActive(enable);
    if (enable) {
        // Only the switch-on routine is kept in the handle. The switch-off routine uses that
        // handle to cancel a pending loop, so storing itself there would lose it.
        m_vacuumSFXCO = StartRoutine(VacuumSfxCO(true));
    } else {
        StartRoutine(VacuumSfxCO(false));
    }
}

engine::Routine VacuumHeadScript::VacuumSfxCO(bool enable) {
    if (!AudioHandler::HasInstance()) {
        co_return;
    }
    if (enable) {
        AudioHandler::GetInstance().Play(EAudioClip::CLEAN_VACUUM_ON);
        co_await engine::WaitSeconds(0.5);
        // The audio handler may have gone during the half-second wait.
        if (AudioHandler::HasInstance()) {
            AudioHandler::GetInstance().PlayLoopSingleSource(EAudioClip::CLEAN_VACUUM_LOOP);
        }
        m_vacuumSFXCO = {};
        co_return;
    }
    AudioHandler::GetInstance().Play(EAudioClip::CLEAN_VACUUM_OFF);
    AudioHandler::GetInstance().PauseLoopSingleSource(EAudioClip::CLEAN_VACUUM_LOOP);
    // A release within 0.5 s of the grab cancels the loop's start.
    StopHandle(m_vacuumSFXCO);
}

void VacuumHeadScript::SetRigidbodyKinematic(bool kinematic) {
    // Ends a running glide first, so that it doesn't go on moving the head against the new body
    // state.
    StopHandle(m_returnToPosCO);
    m_isReturning = false;
    if (engine::Rigidbody2D* body = rigidbody2d()) {
        body->SetBodyType(kinematic ? engine::RigidbodyType2D::Kinematic
                                    : engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({0.0f, 0.0f});
    }
}

void VacuumHeadScript::ReturnToStartPos(float time, bool win) {
    // One return at a time: a release just before the last piece lands must not leave an
    // earlier return gliding against the winning one.
    StopHandle(m_returnToPosCO);
    m_isReturning = false;
    m_returnToPosCO = StartRoutine(ReturnCO(time, win));
    // Restarts the hint's wait, so the flashing comes m_flashingTimer seconds after this return
    // was asked for.
    StopHandle(m_flashingCO);
    m_flashingCO = StartRoutine(FlashingCO());
}

engine::Routine VacuumHeadScript::ReturnCO(float time, bool win) {
    EnableVacuumZone(false);
    co_await engine::WaitSeconds(time);
    engine::Transform& transform = GetTransform();
    // Read after the wait, so the glide starts from where the head is by then and doesn't jump
    // back.
    const engine::Vector3 from = transform.LocalPosition();
    const engine::Vector3 home{m_startingPos.x, m_startingPos.y, 0.0f};
    m_isReturning = true;
    float elapsed = 0.0f;
    // The glide takes about one second whatever the distance; the clamp keeps a long last frame
    // from passing home.
    while (elapsed < 1.0f) {
        elapsed += engine::Time::DeltaTime();
        transform.SetLocalPosition(
            engine::Vector3::Lerp(from, home, std::clamp(elapsed, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    transform.SetLocalPosition(home);
    m_isReturning = false;
    m_canRotate = false;
    // This routine is done: its handle goes first, so making the body kinematic (which stops a
    // running return) does not stop the routine that is about to start the victory.
    m_returnToPosCO = {};
    SetRigidbodyKinematic(true);
    if (win && m_gameManager) {
        m_gameManager->TriggerVictoryState();
    }
}

engine::Routine VacuumHeadScript::FlashingCO() {
    co_await engine::WaitSeconds(m_flashingTimer);
    if (engine::Animator* a = animator()) {
        a->SetBool("Flashing", true);
    }
    if (m_tooltip) {
        m_tooltip->SetActive(true);
    }
}

void VacuumHeadScript::OnVacuumSuckTrash(const EventVacuumSuckTrash&) {
    // A piece that arrives during a recoil starts a new one from the head's current position.
    StopHandle(m_pushbackCO);
    m_pushbackCO = StartRoutine(PushbackCO());
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Play(EAudioClip::CLEAN_SUCK);
    }
    if (!m_gameManager) {
        return;
    }
    // With 7 pieces, the first six events leave 6 down to 1 and the seventh reaches 0 and ends the
    // round. Resetting to 0 keeps the count from going negative.
    if (--m_gameManager->trashLeft <= 0) {
        m_gameManager->trashLeft = 0;
        m_canSelect = false;
        ReturnToStartPos(0.5f, true);
        m_gameManager->isGameOver = true;
    }
}

engine::Routine VacuumHeadScript::PushbackCO() {
    engine::Transform& transform = GetTransform();
    m_pushbackStartPos = transform.Position();
    float t = 0.0f;
    while (true) {
        // At 4 per second the push lasts a quarter of a second, about 15 frames at 60 frames per
        // second; the cap makes it end at exactly m_knockbackFactor.
        t = std::min(t + 4.0f * engine::Time::DeltaTime(), 1.0f);
        // Set from the fixed start instead of added to the last position, so the frame rate
        // doesn't change the distance. The up direction is read anew, so the push follows a
        // turning head.
        transform.SetPosition(m_pushbackStartPos + transform.Up() * (m_knockbackFactor * t));
        co_await engine::NextFrame();
        if (t >= 1.0f) {
            break;
        }
    }
    // Emptied so that OnFrame stops measuring the head against this recoil's start.
    m_pushbackCO = {};
}

} // namespace Pemlo::CleanUp
