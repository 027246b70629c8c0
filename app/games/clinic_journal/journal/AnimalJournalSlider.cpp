/*
 * Runs a pull lever that turns the pages of the carousel bound to it by ApplySettings. StartDrag
 * and UpdateDrag only record where the finger is; OnFrame then moves the lever and raises the
 * threshold events. m_eventTriggered latches on a far pull and clears near rest, so the HalfShift
 * of one crossing is followed by one CompleteShift. The travel is measured from m_startPos, which
 * OnStarted takes, so that has to run before a drag.
 */
#include "app/games/clinic_journal/journal/AnimalJournalSlider.h"

#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/CarouselMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(AnimalJournalSlider)

using Kavri::AudioManager::AudioHandler;

namespace {

void PlayClip(Kavri::AudioManager::EAudioClip clip) {
    AudioHandler::GetInstance().Play(clip);
}

} // namespace

void AnimalJournalSlider::OnStarted() {
    Component::OnStarted();
    m_rectTransform = engine::Ref<engine::Transform>(&GetTransform());
    m_touchPoint = -1;
    m_touchPosition = {};
    const engine::Vector3 local = GetTransform().LocalPosition();
    // Rest is where the lever stands now; this replaces a position stored earlier by
    // SetStartDistance.
    m_startPos = {local.x, local.y};
    const float direction = m_triggerDirection == ESliderDirection::Left ? -1.0f : 1.0f;
    m_maxDistanceVector = {m_startPos.x + direction * m_maxDist, m_startPos.y};
}

void AnimalJournalSlider::OnDisabled() {
    Component::OnDisabled();
    // A lever hidden under a finger (a screen switch) must not stay held for good.
    Release();
}

void AnimalJournalSlider::Release() {
    if (m_onDrag) {
        EndDrag();
    }
}

// May be called again, even in mid-drag. The old listeners go first, or one pull would shift the
// pages twice.
void AnimalJournalSlider::ApplySettings(AnimalJournalCarousel* TargetCarousel) {
    m_ValueAboveTrigger.RemoveListener(m_aboveListener);
    m_ValueUnderTrigger.RemoveListener(m_underListener);
    m_ValueUnderTrigger.RemoveListener(m_returnListener);
    // StartDrag switched page return off on the old carousel, and EndDrag will only reach the new
    // one, so the old one gets it back here.
    if (m_onDrag && m_animalCarousel && m_animalCarousel.Get() != TargetCarousel) {
        m_animalCarousel->SetPageReturn(true);
    }
    m_animalCarousel = engine::Ref<AnimalJournalCarousel>(TargetCarousel);
    engine::Ref<AnimalJournalSlider> self(this);
    m_aboveListener = m_ValueAboveTrigger.AddListener([self] {
        if (self && self->m_animalCarousel) {
            self->m_animalCarousel->HalfShift(self->m_moveCarouselLeft);
        }
    });
    m_underListener = m_ValueUnderTrigger.AddListener([self] {
        if (self && self->m_animalCarousel) {
            self->m_animalCarousel->CompleteShift();
        }
    });
    m_returnListener = m_ValueUnderTrigger.AddListener([self] {
        if (self) {
            PlayClip(self->m_ReturnAudioClip);
        }
    });
    if (m_onDrag && m_animalCarousel) {
        m_animalCarousel->SetPageReturn(false);
    }
}

void AnimalJournalSlider::StartDrag(const engine::Touch& touchID) {
    m_touchRef = touchID;
    m_touchPoint = touchID.fingerId;
    m_onDrag = true;
    m_touchPosition = touchID.position;
    lastMousePos = touchID.position;
    deltaPosDrag = 0.0f;
    deltaPosDragAc = 0.0f;
    const engine::Vector2 local = GetInputPosInLocal(GetTransform().Parent(), touchID.position);
    // Measured from rest, so a resting lever does not jump to the finger: grabbed 30 units to the
    // right, it stays put, and with the finger at 100 it stands at 70.
    m_offsetPos = {local.x - m_startPos.x, local.y - m_startPos.y};
    if (m_animalCarousel) {
        m_animalCarousel->SetPageReturn(false);
    }
}

void AnimalJournalSlider::UpdateDrag(const engine::Touch& InputReference) {
    m_touchPosition = InputReference.position;
    m_OnButtonHeld.Invoke();
}

// Does not complete a shift by itself: m_eventTriggered stays set until OnFrame has brought the
// lever back to the entry threshold.
void AnimalJournalSlider::EndDrag() {
    m_onDrag = false;
    m_touchPosition = {};
    if (m_animalCarousel) {
        m_animalCarousel->SetPageReturn(true);
    }
}

// Distance without a sign, capped at m_maxDist so that the fractions built on it stay between 0
// and 1.
float AnimalJournalSlider::Travel() const {
    const engine::Vector3 local = GetTransform().LocalPosition();
    const float dx = local.x - m_startPos.x;
    const float dy = local.y - m_startPos.y;
    return std::min(std::sqrt(dx * dx + dy * dy), m_maxDist);
}

// With the default 200, 0.3 and 0.7, a travel of 60 to 140 is inside. A lever without length
// counts as outside, which also avoids dividing by zero.
bool AnimalJournalSlider::OutsideDetectionRange() const {
    if (m_maxDist <= 0.0f) {
        return true;
    }
    const float r = Travel() / m_maxDist;
    return r < m_enterDetectionPercent || r > m_exitDetectionPercent;
}

void AnimalJournalSlider::MoveCarousel(bool moveCarouselRight) {
    if (!m_animalCarousel || m_maxDist <= 0.0f) {
        return;
    }
    const float d = Travel();
    // Only the distance carries the direction: 50 of 200 units moved right is passed on as -50
    // with a fraction of 0.25.
    const float a = moveCarouselRight ? -d : d;
    m_animalCarousel->LeverLerpTimer(a, std::fabs(a) / m_maxDist, m_reverseLerp);
    m_lastAngle = a;
}

engine::Vector2 AnimalJournalSlider::GetInputPositionInWorld(engine::Vector2 screen) const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return screen;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

engine::Vector2 AnimalJournalSlider::GetInputPosInLocal(const engine::Transform* localRef,
                                                        engine::Vector2 screen) const {
    // A lever on a canvas maps the screen through its canvas, whatever the camera does.
    return localRef ? CarouselMath::ScreenToLocal(*localRef, screen)
                    : GetInputPositionInWorld(screen);
}

void AnimalJournalSlider::OnFrame() {
    Component::OnFrame();
    engine::Transform& self = GetTransform();
    if (m_onDrag) {
        const engine::Vector2 local = GetInputPosInLocal(self.Parent(), m_touchPosition);
        float x = local.x - m_offsetPos.x;
        if (m_triggerDirection == ESliderDirection::Right) {
            x = std::clamp(x, m_startPos.x, m_startPos.x + m_maxDist);
            self.SetLocalPosition({x, m_startPos.y, 0.0f});
        } else if (m_triggerDirection == ESliderDirection::Left) {
            x = std::clamp(x, m_startPos.x - m_maxDist, m_startPos.x);
            self.SetLocalPosition({x, m_startPos.y, 0.0f});
        } else {
            self.SetLocalPosition({x, local.y - m_offsetPos.y, 0.0f});
        }
    } else {
        // The clamp keeps a long frame from overshooting rest: 0.02 s covers 20% of the remaining
        // way, 0.1 s or more all of it.
        const float k = std::clamp(10.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
        self.SetLocalPosition(
            engine::Vector3::Lerp(self.LocalPosition(), {m_startPos.x, m_startPos.y, 0.0f}, k));
    }
    const float d = Travel();
    if (m_onDrag) {
        // The gap between the thresholds stops a trembling finger from firing repeatedly: by
        // default it triggers beyond 140 and rearms below 60, and in between nothing changes.
        if (d > m_maxDist * m_exitDetectionPercent && !m_eventTriggered) {
            m_eventTriggered = true;
            m_reverseLerp = true;
            m_ValueAboveTrigger.Invoke();
            PlayClip(m_InteractionAudioClip);
        } else if (d < m_maxDist * m_enterDetectionPercent && m_eventTriggered) {
            m_eventTriggered = false;
            m_reverseLerp = false;
            m_ValueUnderTrigger.Invoke();
            PlayClip(m_InteractionAudioClip);
        }
    } else if (d <= m_maxDist * m_enterDetectionPercent && m_eventTriggered) {
        m_eventTriggered = false;
        m_reverseLerp = false;
        // After a release only the listener's return sound plays; a lever pushed back by the
        // finger plays the interaction sound as well.
        m_ValueUnderTrigger.Invoke();
    }
}

} // namespace Pemlo::AnimalJournal
