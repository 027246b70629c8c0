/*
 * Moves the submarine by finger or by arrow calls, and holds it grey and still at both ends of a
 * round. OnFrame first waits out the start delay through ReleaseCO, then lets FingerSteering
 * follow the first touch; arrow calls enter through MoveLeft and MoveRight and share LerpMovement.
 * Both routes obey startDelay and m_canSubMove, and both keep x within xLimit. Event_TimeUp ends
 * steering through RestrictCO, and the next enabling sets everything up again.
 */
#include "app/games/physics/ocean/SubmarineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManager.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(SubmarineController)

void SubmarineController::OnEnabled() {
    Component::OnEnabled();
    Kavri::EventManager::AddListener(this, &SubmarineController::submarineRestrict);
    m_drimmelOneSubmarineAnimator =
        engine::Ref<engine::Animator>(GetGameObject().GetComponentInChildren<engine::Animator>());
    if (m_drimmelOneSubmarineAnimator) {
        engine::Log::Info("anim is valid " + m_drimmelOneSubmarineAnimator->GetGameObject().Name());
    }
    m_canSubMove = true;
    GetTransform().SetPosition({0.0f, m_subControllerStruct.yOffset, 0.0f});
    m_targetPosition = {0.0f, m_subControllerStruct.yOffset};
    Tint(0.5f);
    m_subControllerStruct.isMoving = false;
    m_subControllerStruct.startDelay = true;
    m_releasing = false;
    // Lets the first touch after this enabling send Event_GameStarted again.
    tapOnce = false;
}

void SubmarineController::OnStarted() {
    Component::OnStarted();
    // Puts all settings back to their declared defaults, so the position is set once more from the
    // default yOffset.
    m_subControllerStruct = SubControllerStruct{};
    GetTransform().SetPosition({0.0f, m_subControllerStruct.yOffset, 0.0f});
}

// The time-up listener goes with the submarine (a hidden one has nothing to stop).
void SubmarineController::OnDisabled() {
    Component::OnDisabled();
    StopAllRoutines();
    // A ReleaseCO stopped above can no longer clear this flag itself.
    m_releasing = false;
    Kavri::EventManager::RemoveListener(this, &SubmarineController::submarineRestrict);
}

void SubmarineController::OnDestroyed() {
    Component::OnDestroyed();
    Kavri::EventManager::RemoveListener(this, &SubmarineController::submarineRestrict);
}

void SubmarineController::Tint(float grey) {
    if (m_objSpriteRenderer) {
        m_objSpriteRenderer->SetColor({grey, grey, grey, 1.0f});
    }
}

void SubmarineController::OnFrame() {
    Component::OnFrame();
    m_subControllerStruct.blinkStep =
        m_subControllerStruct.inactiveLerpSpeed * engine::Time::DeltaTime();
    if (m_subControllerStruct.startDelay) {
        // startDelay stays true for the whole second, so without this flag each frame would start
        // another ReleaseCO, about thirty of them at 30 frames a second.
        if (!m_releasing) {
            m_releasing = true;
            StartRoutine(ReleaseCO());
        }
        return;
    }
    if (m_canSubMove) {
        FingerSteering();
    }
}

engine::Routine SubmarineController::ReleaseCO() {
    co_await engine::WaitSeconds(1.0);
    m_releasing = false;
    m_subControllerStruct.startDelay = false;
    Tint(1.0f);
}

void SubmarineController::FingerSteering() {
    if (engine::Input::TouchCount() == 0) {
        m_subControllerStruct.isMoving = false;
        return;
    }
    // Any touch counts, even one that does not move or is away from the submarine, because this
    // comes before the phase and travel tests.
    if (!tapOnce) {
        tapOnce = true;
        Kavri::EventManager::AddEvent(Event_GameStarted{});
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    const float travel = std::hypot(touch.deltaPosition.x, touch.deltaPosition.y);
    // A resting finger gives no movement, so a glide halts wherever it is when the finger stops.
    if (touch.phase != engine::TouchPhase::Moved ||
        travel <= m_subControllerStruct.swipeThreshold) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    const engine::Vector3 world =
        camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
    // std::clamp needs its low bound not above its high one: xLimit must not be negative, and
    // yPositiveLimit must not lie below -yLimit. The vertical range may be uneven.
    const float targetX =
        std::clamp(world.x, -m_subControllerStruct.xLimit, m_subControllerStruct.xLimit);
    const float targetY =
        std::clamp(world.y, -m_subControllerStruct.yLimit, m_subControllerStruct.yPositiveLimit);
    m_targetPosition = {targetX, targetY};
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    // Close to the finger it goes there at once; farther away it glides. (Comparing the target
    // itself with the width made it jump whenever the finger was left of the middle.)
    const float width = m_boxCollider ? m_boxCollider->Bounds().width : 0.0f;
    // Only the horizontal distance decides. With a width of 3 the limit is 0.5: from x 1 a target
    // of 1.4 is reached at once, in y as well, while a target of 2 is glided to.
    if (std::abs(targetX - position.x) <= width / 6.0f) {
        transform.SetPosition({targetX, targetY, 0.0f});
        return;
    }
    // The share of the remaining way covered this frame: 0.2 takes x from 1 to 1.2 on the way to
    // 2. The cap at 1 keeps a long frame from overshooting.
    const float factor = std::clamp(m_subControllerStruct.blinkStep, 0.0f, 1.0f);
    transform.SetPosition({position.x + (targetX - position.x) * factor,
                           position.y + (targetY - position.y) * factor, 0.0f});
}

// Acts only while isLeft is set, so the direction must be chosen before the call; MoveRight is the
// mirror case.
void SubmarineController::MoveLeft() {
    if (!m_subControllerStruct.isLeft) {
        return;
    }
    const float x = GetTransform().Position().x - m_subControllerStruct.subSpeed;
    // With xLimit 8, x -7.5 and subSpeed 1 the target is -8.5, held at -8. The height is yOffset,
    // so arrow steps also draw the submarine back to its starting height.
    m_targetPosition = {std::clamp(x, -m_subControllerStruct.xLimit, m_subControllerStruct.xLimit),
                        m_subControllerStruct.yOffset};
    LerpMovement();
}

void SubmarineController::MoveRight() {
    if (m_subControllerStruct.isLeft) {
        return;
    }
    const float x = GetTransform().Position().x + m_subControllerStruct.subSpeed;
    m_targetPosition = {std::clamp(x, -m_subControllerStruct.xLimit, m_subControllerStruct.xLimit),
                        m_subControllerStruct.yOffset};
    LerpMovement();
}

void SubmarineController::LerpMovement() {
    if (m_subControllerStruct.startDelay || !m_canSubMove) {
        return;
    }
    // One call covers just a part of the way: subSpeed 2 and a step of 0.1 move it 0.2. The arrow
    // methods set a new target from the new position, so repeated calls keep it moving.
    m_subControllerStruct.step =
        std::clamp(m_subControllerStruct.lerpSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const float factor = m_subControllerStruct.step;
    transform.SetPosition({position.x + (m_targetPosition.x - position.x) * factor,
                           position.y + (m_targetPosition.y - position.y) * factor, 0.0f});
}

// The ray has no length, so it tests a single point. The position is passed on unconverted and
// must already be in world coordinates.
bool SubmarineController::IsTouchOverSubmarine(engine::Vector2 touchPosition) const {
    for (const auto& hit : engine::Physics2D::RaycastAll(touchPosition, {0.0f, 0.0f})) {
        if (hit.collider && hit.collider->GameObjectPtr() == GameObjectPtr()) {
            return true;
        }
    }
    return false;
}

void SubmarineController::submarineRestrict(const Event_TimeUp&) {
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(RestrictCO());
    }
}

// Steering goes on for half a second after time-up before the submarine turns grey and stops.
engine::Routine SubmarineController::RestrictCO() {
    co_await engine::WaitSeconds(0.5);
    m_canSubMove = false;
    Tint(0.5f);
}

void SubmarineController::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    if (!other.GetGameObject().CompareTag("Trash")) {
        return;
    }
    const std::uint64_t frame = engine::Time::FrameCount();
    // Several pieces can touch in one frame; the first plays the effects and the others return
    // here, so the sound is not restarted for each.
    if (frame == m_lastEffectFrame) {
        return;
    }
    m_lastEffectFrame = frame;
    if (m_submarineParticleSystem) {
        m_submarineParticleSystem->Play();
    }
    if (m_submarineAudioSource) {
        m_submarineAudioSource->Play();
    }
}

} // namespace Pemlo::OceanCleanup
