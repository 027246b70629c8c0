#pragma once

#include "app/games/clinic_journal/journal/AnimalJournalTypes.h"
#include "engine/core/BoundCallList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "framework/audio/EAudioClip.h"

namespace Pemlo::AnimalJournal {

class AnimalJournalCarousel;

// One lever of the info screen. It follows its finger along x within m_maxDist of its rest
// position (local to its parent), raises m_ValueAboveTrigger when pulled past the exit
// threshold and m_ValueUnderTrigger when it comes back under the entry threshold, and springs
// back when released. A lever that is disabled while held is released.
class AnimalJournalSlider : public engine::Component {
    ENGINE_OBJECT(AnimalJournalSlider, engine::Component,
                  "Pemlo::AnimalJournal::AnimalJournalSlider")
public:
    AnimalJournalSlider() = default;

    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

    void ApplySettings(AnimalJournalCarousel* TargetCarousel);
    void StartDrag(const engine::Touch& touchID);
    void UpdateDrag(const engine::Touch& InputReference);
    void EndDrag();
    bool OutsideDetectionRange() const;
    void MoveCarousel(bool moveCarouselRight);
    void SetStartDistance(engine::Vector3 position) { m_startPos = {position.x, position.y}; }
    int GetTouchID() const { return m_touchPoint; }
    bool GetOnDrag() const { return m_onDrag; }
    bool EventTriggered() const { return m_eventTriggered; }
    engine::Vector2 GetInputPositionInWorld(engine::Vector2 screen) const;
    engine::Vector2 GetInputPosInLocal(const engine::Transform* localRef,
                                       engine::Vector2 screen) const;
    AnimalJournalCarousel* Carousel() const { return m_animalCarousel.Get(); }
    engine::BoundCallList& ValueAboveTrigger() { return m_ValueAboveTrigger; }
    engine::BoundCallList& ValueUnderTrigger() { return m_ValueUnderTrigger; }

private:
    float Travel() const;
    void Release();

    Kavri::AudioManager::EAudioClip m_InteractionAudioClip =
        Kavri::AudioManager::EAudioClip::SFX_DIARY_PAGENEXT;
    Kavri::AudioManager::EAudioClip m_ReturnAudioClip =
        Kavri::AudioManager::EAudioClip::SFX_DIARY_PAGEPREV;
    // Towards the previous page when true.
    bool m_moveCarouselLeft = false;
    engine::BoundCallList m_OnButtonPress;
    engine::BoundCallList m_OnButtonRelease;
    engine::BoundCallList m_OnButtonHeld;
    engine::BoundCallList m_ValueAboveTrigger;
    engine::BoundCallList m_ValueUnderTrigger;
    ESliderDirection m_triggerDirection = ESliderDirection::Right;
    // Travel length in the parent's local units.
    float m_maxDist = 200.0f;
    // Fractions of m_maxDist: the entry (lower) and the exit (upper) thresholds.
    float m_enterDetectionPercent = 0.3f;
    float m_exitDetectionPercent = 0.7f;

    // Runtime state.
    engine::Ref<engine::Transform> m_rectTransform;
    int m_touchPoint = -1;
    engine::Touch m_touchRef;
    engine::Vector2 m_touchPosition;
    bool m_onDrag = false;
    bool m_eventTriggered = false;
    engine::Vector2 m_startPos;
    engine::Vector2 m_offsetPos;
    engine::Vector2 lastMousePos;
    float deltaPosDrag = 0.0f;
    float deltaPosDragAc = 0.0f;
    engine::Vector2 m_maxDistanceVector;
    float m_lastAngle = 0.0f;
    bool m_reverseLerp = false;
    engine::Ref<AnimalJournalCarousel> m_animalCarousel;
    int m_aboveListener = 0;
    int m_underListener = 0;
    int m_returnListener = 0;

    ENGINE_FIELDS(m_InteractionAudioClip, m_ReturnAudioClip, m_moveCarouselLeft, m_OnButtonPress,
                  m_OnButtonRelease, m_OnButtonHeld, m_ValueAboveTrigger, m_ValueUnderTrigger,
                  m_triggerDirection, m_maxDist, m_enterDetectionPercent, m_exitDetectionPercent)
    ENGINE_METHODS(MoveCarousel)
};

} // namespace Pemlo::AnimalJournal
