#pragma once

#include "app/games/physics/ocean/OceanEvents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>

namespace Pemlo::OceanCleanup {

// The submarine the child steers under the surface with a finger (or the arrow buttons). It is
// grey and still for a second after it appears, then white and free; the first touch after that
// starts the round; 0.5 s after time-up it freezes grey again.
class SubmarineController : public engine::Component {
    ENGINE_OBJECT(SubmarineController, engine::Component,
                  "Pemlo::OceanCleanup::SubmarineController")
public:
    // The steering values, written when the submarine first starts.
    struct SubControllerStruct {
        // One arrow move, x units.
        float subSpeed = 0.7f;
        // Follow speed of the arrow moves (factor per second).
        float lerpSpeed = 12.0f;
        // Stored, read by nothing.
        float lerpTouchSpeed = 30.0f;
        // Follow speed of the finger steering (factor per second).
        float inactiveLerpSpeed = 45.0f;
        // Least finger travel in a frame that steers, screen pixels.
        float swipeThreshold = 12.0f;
        // Not yet released.
        bool startDelay = true;
        // Home height.
        float yOffset = -2.0f;
        // Steering range -xLimit..xLimit.
        float xLimit = 6.0f;
        // Lowest steering height is -yLimit.
        float yLimit = 3.0f;
        // Highest steering height.
        float yPositiveLimit = -0.5999999f;
        bool isLeft = false;
        bool isMoving = false;
        float step = 0.0f;
        float blinkStep = 0.0f;
    };

    SubmarineController() = default;

    void OnEnabled() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void submarineRestrict(const Event_TimeUp& evt);
    void MoveLeft();
    void MoveRight();
    void LerpMovement();
    bool IsTouchOverSubmarine(engine::Vector2 touchPosition) const;

    float subSpeed() const { return m_subControllerStruct.subSpeed; }
    float lerpSpeed() const { return m_subControllerStruct.lerpSpeed; }
    float lerpTouchSpeed() const { return m_subControllerStruct.lerpTouchSpeed; }
    float inactiveLerpSpeed() const { return m_subControllerStruct.inactiveLerpSpeed; }
    float swipeThreshold() const { return m_subControllerStruct.swipeThreshold; }
    bool startDelay() const { return m_subControllerStruct.startDelay; }
    void setStartDelay(bool delay) { m_subControllerStruct.startDelay = delay; }
    float yOffset() const { return m_subControllerStruct.yOffset; }
    float xLimit() const { return m_subControllerStruct.xLimit; }
    float yLimit() const { return m_subControllerStruct.yLimit; }
    float yPositiveLimit() const { return m_subControllerStruct.yPositiveLimit; }
    float step() const { return m_subControllerStruct.step; }
    float blinkStep() const { return m_subControllerStruct.blinkStep; }
    bool IsLeft() const { return m_subControllerStruct.isLeft; }
    void SetIsLeft(bool left) { m_subControllerStruct.isLeft = left; }
    bool IsMoving() const { return m_subControllerStruct.isMoving; }
    void SetIsMoving(bool moving) { m_subControllerStruct.isMoving = moving; }
    bool canSubMove() const { return m_canSubMove; }

private:
    void FingerSteering();
    void Tint(float grey);
    engine::Routine ReleaseCO();
    engine::Routine RestrictCO();

    engine::Ref<engine::ParticleSystem> m_submarineParticleSystem;
    engine::Ref<engine::AudioSource> m_submarineAudioSource;
    engine::Ref<engine::SpriteRenderer> m_objSpriteRenderer;
    engine::Ref<engine::BoxCollider2D> m_boxCollider;

    // Runtime state.
    SubControllerStruct m_subControllerStruct;
    engine::Vector2 m_targetPosition;
    bool m_canSubMove = false;
    engine::Ref<engine::Animator> m_drimmelOneSubmarineAnimator;
    bool tapOnce = false;
    bool m_isHeld = false;
    bool m_releasing = false;
    // The frame of the last collect effect, so the two colliders touching one piece play it once.
    std::uint64_t m_lastEffectFrame = ~std::uint64_t{0};

    ENGINE_FIELDS(m_submarineParticleSystem, m_submarineAudioSource, m_objSpriteRenderer,
                  m_boxCollider)
};

} // namespace Pemlo::OceanCleanup
