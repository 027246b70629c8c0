#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "framework/audio/EAudioClip.h"

#include <vector>

namespace Pemlo::AnimalJournal {

class AnimalJournalManager;

// What the journal's two carousels share. The pages are the children of one transform;
// m_pageOrder[slot] is the page standing in that slot and the middle slot n/2 holds the current
// page. Pages stand on a line or a ring in their parent's local space (so a carousel works
// wherever its page sits and whatever the camera does; the ring's centre is the parent's
// origin) and glide towards their slots each frame. m_pageSize is the first page's size in its
// parent's units (a UI page's rectangle times its scale), so the slot pitch is
// m_pageSize.x × (1 + m_gapPerPage). Every query answers a safe value without pages.
class AnimalJournalCarouselBase : public engine::Component {
    ENGINE_OBJECT(AnimalJournalCarouselBase, engine::Component,
                  "Pemlo::AnimalJournal::AnimalJournalCarouselBase")
public:
    void OnDisabled() override;

    // Builds the page list, the slot order and the initial positions; a shift then makes the
    // manager re-target.
    void SetupLayout();
    // Lever placement: the pages follow a lever's travel (reached from the lever's MoveCarousel).
    void LeverLerpTimer(float GivenAngle, float Timer, bool isReversed);
    void DisplacePageTo(float centerPos_x, float centerPos_y, float timer, bool isReversed);
    void UpdateNavigationButtons();
    void UpdatePrevNextButton(bool isEnabled);

    engine::Transform* GetPageTransform(int order) const;
    engine::Transform* GetCurrentPageTransform() const { return GetPageTransform(m_currentIndex); }
    int GetContentCount() const { return static_cast<int>(m_pageTransform.size()); }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetMiddleIndex() const;
    int GetMidOffsetIndex(int indexOffset) const;
    int GetOrderFromIndex(int index) const;
    bool GetIsRight() const { return m_toRight; }
    float GetSpeedFactor() const { return m_speedFactor; }
    bool GetCarouselEnabled() const { return m_isEnabled; }
    float GetViewMasterRadius() const { return m_viewMasterRaduis; }
    void SetCarouselEnabled(bool enabled) { m_isEnabled = enabled; }
    void SetPageReturn(bool pageReturn) { m_pageReturn = pageReturn; }
    bool GetPageReturn() const { return m_pageReturn; }
    void SetViewMasterRadius(float radius) { m_viewMasterRaduis = radius; }
    float GetGapPerPage() const { return m_gapPerPage; }
    void SetGapPerPage(float gap) { m_gapPerPage = gap; }
    void UpdateGapX() { m_gapX = m_pageSize.x * m_gapPerPage; }
    void UpdateDrag(float x, float y) { m_currentMousePos = {x, y}; }
    bool GetIsDrag() const { return m_isDrag; }

    bool IsForViewOnly() const { return m_forViewOnly; }
    void SetForViewOnly(bool viewOnly) { m_forViewOnly = viewOnly; }
    bool IsViewMaster() const { return m_viewMasterStyle; }
    void SetViewMasterStyle(bool ring) { m_viewMasterStyle = ring; }
    bool IsInfinite() const { return m_isInfiniteScroll; }
    void SetInfinite(bool infinite) { m_isInfiniteScroll = infinite; }
    bool PageComplete() const { return m_pageComplete; }
    bool PageLoaded() const { return m_pageLoaded; }
    const std::vector<int>& PageOrder() const { return m_pageOrder; }
    float SlotPitch() const { return m_pageSize.x + m_gapX; }
    float StartPosX() const { return m_startPosX; }
    engine::Vector2 Offset() const { return m_Offset; }
    engine::BoundCallList& ShiftEvents() { return m_ShiftEvents; }
    // Where slot `slot` stands at rest (no drag, no half shift), in the parent's local space.
    engine::Vector3 RestingSlot(int slot) const;

protected:
    // What a shift tells the manager.
    virtual void Retarget(AnimalJournalManager& manager) = 0;
    // The transform whose children are the pages.
    virtual engine::Transform* PageParent() { return &GetTransform(); }
    // The lever placement interpolates spherically on the ring, and adds the half shift there.
    virtual bool LeverSlerps() const { return false; }
    virtual bool LeverHalfShift() const { return false; }

    // The common part of a layout: pages, slot order, pitch and each page at its slot at once.
    void LayOutPages();
    // The index change and rotation of one shift, by the carousel's wrapping rules.
    void StepOrder(bool isLeft);
    // The direction of the next shift of a go-to: true for the previous page.
    bool GoToDirection(int index) const;
    void ClearDrag();
    float Glide() const;
    // One glide step of the page in ring slot `slot` with the drag displacement c and the half
    // shift; spherical about the centre or a straight lerp.
    void GlideOnRing(engine::Transform& page, int slot, float c, bool spherical);
    void DisplaceByLever(float c, float timer, bool isReversed);

    bool m_forViewOnly = false;
    bool m_viewMasterStyle = false;
    float m_gapPerPage = 0.8f;
    float m_scaleOcclusion = 0.8f;
    float m_viewMasterRaduis = 100.0f;
    float m_speedFactor = 10.0f;
    // Degrees of ring rotation per unit of drag displacement.
    float m_angleSpeedFactor = 10.0f;
    float m_angleOffset = 90.0f;
    bool m_isInfiniteScroll = true;
    engine::Vector2 m_Offset;
    bool m_isEnabled = false;
    // Drag fraction of the screen width that shifts.
    float m_dragThreshold = 0.25f;
    engine::Ref<engine::Button> m_NextButton;
    engine::Ref<engine::Button> m_PrevButton;
    engine::BoundCallList m_ShiftEvents;

    // Runtime state.
    engine::Vector3 m_defaultPos;
    engine::Vector2 m_pageSize{1.0f, 1.0f};
    float m_gapX = 0.0f;
    float m_startPosX = 0.0f;
    int m_currentIndex = 0;
    bool m_pageComplete = true;
    bool m_pageReturn = true;
    std::vector<engine::Ref<engine::Transform>> m_pageTransform;
    std::vector<int> m_pageOrder;
    int m_touchPoint = 0;
    engine::Touch m_touchRef;
    engine::Vector2 m_touchPosition;
    bool m_isDrag = false;
    engine::Vector2 m_currentMousePos;
    engine::Vector2 m_lastMousePos;
    // Signed drag in pixels since the drag began or since its last shift.
    float m_deltaPosDrag = 0.0f;
    float m_deltaPosDragAc = 0.0f;
    bool m_hasCheckDrag = false;
    float m_screenWidth = 1.0f;
    bool m_pageLoaded = false;
    bool m_toRight = true;

    ENGINE_FIELDS(m_forViewOnly, m_viewMasterStyle, m_gapPerPage, m_scaleOcclusion,
                  m_viewMasterRaduis, m_speedFactor, m_angleSpeedFactor, m_angleOffset,
                  m_isInfiniteScroll, m_Offset, m_isEnabled, m_dragThreshold, m_NextButton,
                  m_PrevButton, m_ShiftEvents)
};

} // namespace Pemlo::AnimalJournal
