#pragma once

#include "app/games/clinic_journal/journal/AnimalJournalCarouselBase.h"

namespace Pemlo::AnimalJournal {

// A carousel of the info screen: the outer one turns the categories, each inner one the info
// pages of a category. A drag past m_dragThreshold shifts once; the levers hold the pages half a
// slot over. Shifts run one after another: a shift asked for while one runs waits for it.
class AnimalJournalCarousel : public AnimalJournalCarouselBase {
    ENGINE_OBJECT(AnimalJournalCarousel, AnimalJournalCarouselBase,
                  "Pemlo::AnimalJournal::AnimalJournalCarousel")
public:
    AnimalJournalCarousel() = default;

    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

    void ShiftPage(bool isLeft);
    void HalfShift(bool isLeft);
    void CompleteShift() { m_pageComplete = true; }
    void GoToIndex(int index);
    engine::Routine GoToIndexCO(int index);
    void ShiftPrevious() { ShiftPage(true); }
    void ShiftNext() { ShiftPage(false); }

    float getPageGap() const { return m_gapPerPage; }
    void setPageGap(float gap) { m_gapPerPage = gap; }
    void SetDrag(bool drag) { m_isDrag = drag; }
    void StartDrag(float x, float y);
    void EndDrag();
    void UpdateCurrentThumbnail();

    bool InTransition() const { return m_inTrans; }
    int ShiftsQueued() const { return m_shiftsQueued; }

protected:
    void Retarget(AnimalJournalManager& manager) override;
    bool LeverSlerps() const override { return m_carouselFullView; }

private:
    void DisplacePages(float centerPosX);
    engine::Routine ShiftPageCO(bool isLeft);

    bool m_carouselFullView = false;
    Kavri::AudioManager::EAudioClip m_InteractionAudioClip =
        Kavri::AudioManager::EAudioClip::SFX_COLORING_PALETTE;
    // A carousel that the levers drive.
    bool m_connectedToButtons = false;
    // Drag fraction of the screen width beyond which the page's sound and video stop.
    float m_videoDeadzone = 0.1f;

    // Runtime state.
    bool m_inTrans = false;
    // Shifts asked for and not finished yet (the running one included).
    int m_shiftsQueued = 0;

    ENGINE_FIELDS(m_carouselFullView, m_InteractionAudioClip, m_connectedToButtons, m_videoDeadzone)
    ENGINE_METHODS(ShiftPrevious, ShiftNext, GoToIndex, CompleteShift)
};

} // namespace Pemlo::AnimalJournal
