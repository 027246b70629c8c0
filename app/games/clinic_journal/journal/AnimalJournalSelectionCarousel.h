#pragma once

#include "app/games/clinic_journal/journal/AnimalJournalCarouselBase.h"

namespace Pemlo::AnimalJournal {

// A carousel of the selection screen: the outer one turns the categories, each inner one the
// animal buttons of a category. A touch drag may shift more than once; a shift asked for while
// one runs is refused. The inner carousel of the centred category turns the fixed frame towards
// its pages.
class AnimalJournalSelectionCarousel : public AnimalJournalCarouselBase {
    ENGINE_OBJECT(AnimalJournalSelectionCarousel, AnimalJournalCarouselBase,
                  "Pemlo::AnimalJournal::AnimalJournalSelectionCarousel")
public:
    AnimalJournalSelectionCarousel() = default;

    void OnStarted() override;
    void OnFrame() override;

    void ShiftPage(bool isLeft);
    void HalfShift(bool isLeft);
    void CompleteShift() { m_pageComplete = true; }
    void GoToIndex(int index);
    engine::Routine GoToIndexCO(int index);
    void ShiftPrevious() { ShiftPage(true); }
    void ShiftNext() { ShiftPage(false); }

    // Refused unless the carousel is interactable.
    void StartDrag(float x, float y);
    void EndDrag();
    void ShiftWithFade(bool isLeft);
    void InstantShiftPage(bool isLeft);
    void RotateToCenter();
    void MoveButton();
    engine::Routine PlaySoundAtEnd();

    void SetSelectionIndex(int index) { m_selectionIndex = index; }
    int GetSelectionIndex() const { return m_selectionIndex; }
    engine::Transform* GetContainer() const { return m_container.Get(); }
    void SetParentCarousel(AnimalJournalSelectionCarousel* parent) {
        m_parentCarousel = engine::Ref<AnimalJournalSelectionCarousel>(parent);
    }
    void SetInteractable(bool interactable) { m_isInteractable = interactable; }
    bool GetInteractable() const { return m_isInteractable; }
    bool IsShifting() const { return m_carouselShifting; }
    bool InverseArrangement() const { return m_inverseArrangement; }
    bool PlaysAtEnd() const { return m_playAtEnd; }
    void SetPlayAtEnd(bool atEnd) { m_playAtEnd = atEnd; }

protected:
    void Retarget(AnimalJournalManager& manager) override;
    engine::Transform* PageParent() override;
    bool LeverSlerps() const override { return true; }
    bool LeverHalfShift() const override { return true; }

private:
    void DisplacePages(float centerPosX);
    engine::Routine ShiftPageCO(bool isLeft);
    engine::Routine ShiftWithFadeCO(bool isLeft);
    void AddDrag();
    bool PagesArrived() const;

    int m_selectionIndex = 0;
    engine::Ref<engine::Transform> m_container;
    // Mirror a line of one or two pages.
    bool m_inverseArrangement = false;
    bool m_playAudio = true;
    // Play the shift sound only once the shifted pages arrive.
    bool m_playAtEnd = false;
    Kavri::AudioManager::EAudioClip m_InteractionAudioClip =
        Kavri::AudioManager::EAudioClip::SFX_COLORING_HIGHLIGHTER;
    // Drags may start on it.
    bool m_isInteractable = false;
    float m_videoDeadzone = 0.1f;
    // Drags fade the fixed frame around the start button.
    bool m_affectBaseUI = false;
    engine::Ref<engine::Transform> m_containerFrame;
    engine::Ref<AnimalJournalSelectionCarousel> m_parentCarousel;

    // Runtime state.
    bool m_carouselShifting = false;
    engine::RoutineHandle m_currentRoutine;
    bool m_fadeShiftRunning = false;
    engine::Ref<engine::Transform> m_carouselFrame;

    ENGINE_FIELDS(m_selectionIndex, m_container, m_inverseArrangement, m_playAudio, m_playAtEnd,
                  m_InteractionAudioClip, m_isInteractable, m_videoDeadzone, m_affectBaseUI,
                  m_containerFrame, m_parentCarousel)
    ENGINE_METHODS(ShiftPrevious, ShiftNext, GoToIndex)
};

} // namespace Pemlo::AnimalJournal
