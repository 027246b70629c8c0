/*
 * Keeps the order of a carousel's pages and works out where each one belongs, on a line or on a
 * ring. LayOutPages has to run first: it fills the page list, the order, the page size and the
 * pitch that the other methods read. StepOrder then turns index and order together, while the
 * glide and lever methods only move transforms towards the places that the order gives. Navigation
 * buttons follow the index, and the listener set in SetupLayout passes a shift on to the manager
 * through Retarget.
 */
#include "app/games/clinic_journal/journal/AnimalJournalCarouselBase.h"

#include "app/games/clinic_journal/journal/AnimalJournalManager.h"
#include "app/games/clinic_journal/journal/CarouselMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::AnimalJournal {

namespace CM = CarouselMath;

void AnimalJournalCarouselBase::OnDisabled() {
    Component::OnDisabled();
    ClearDrag();
}

// Without this a drag cut off by disabling would still count as held when the carousel is enabled
// again.
void AnimalJournalCarouselBase::ClearDrag() {
    m_isDrag = false;
    m_hasCheckDrag = false;
    m_lastMousePos = {};
    m_deltaPosDrag = 0.0f;
    m_deltaPosDragAc = 0.0f;
}

// The steps build on each other: the page count comes from the list, the gap from the page size,
// the pitch from both, and the start position from pitch and count.
void AnimalJournalCarouselBase::LayOutPages() {
    m_currentIndex = 0;
    m_pageTransform.clear();
    if (engine::Transform* parent = PageParent()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            m_pageTransform.emplace_back(parent->GetChild(i));
        }
    }
    const int n = GetContentCount();
    m_pageOrder = CM::InitialOrder(n);
    if (n > 0 && m_pageTransform.front()) {
        m_pageSize = CM::PageSize(*m_pageTransform.front());
    }
    UpdateGapX();
    m_screenWidth = static_cast<float>(std::max(1, engine::Screen::Width()));
    // Puts the middle slot n/2 at zero, before m_Offset. Five pages 1 wide with a gap of 0.8 have
    // a pitch of 1.8 and start at -3.6, so slot 2 lies at -3.6 + 2 × 1.8 = 0. Four pages start at
    // the same place and have one slot fewer on the right.
    m_startPosX = SlotPitch() * static_cast<float>(-(n / 2));
    for (int i = 0; i < n; ++i) {
        engine::Transform* page = m_pageTransform[static_cast<std::size_t>(m_pageOrder[i])].Get();
        if (!page) {
            continue;
        }
        if (m_viewMasterStyle) {
            const float theta = 360.0f / static_cast<float>(n) * static_cast<float>(i);
            engine::Vector3 at = CM::RingTarget({}, {}, m_viewMasterRaduis, theta, 0.0f);
            at.x += m_deltaPosDrag / m_screenWidth * SlotPitch();
            at.y += m_deltaPosDrag / static_cast<float>(std::max(1, engine::Screen::Height())) *
                    (m_pageSize.y + m_pageSize.y * m_gapPerPage);
            page->SetLocalPosition(at);
        } else {
            page->SetLocalPosition(
                CM::LineTarget(m_startPosX, i, SlotPitch(), 0.0f, m_Offset, 0.0f));
        }
    }
    m_pageLoaded = true;
}

void AnimalJournalCarouselBase::SetupLayout() {
    LayOutPages();
    if (!m_isInfiniteScroll) {
        UpdateNavigationButtons();
    }
    // Clearing first lets the layout be set up again without a second listener, which would
    // retarget the manager twice per shift.
    m_ShiftEvents.RemoveAllListeners();
    engine::Ref<AnimalJournalCarouselBase> self(this);
    m_ShiftEvents.AddListener([self] {
        AnimalJournalManager* manager = AnimalJournalManager::Current();
        if (self && manager) {
            self->Retarget(*manager);
        }
    });
}

engine::Vector3 AnimalJournalCarouselBase::RestingSlot(int slot) const {
    const int n = GetContentCount();
    // Also guards the division by n in the ring angle below.
    if (n == 0) {
        return {};
    }
    if (m_viewMasterStyle) {
        // The same angle that GlideOnRing aims at without drag or half shift. With four pages and
        // an offset of 90, slot 2 stands at 90 × 3 - 90 = 180 degrees.
        const float theta =
            360.0f / static_cast<float>(n) * static_cast<float>(slot + 1) - m_angleOffset;
        return CM::RingTarget({}, m_Offset, m_viewMasterRaduis, theta, 0.0f);
    }
    return CM::LineTarget(m_startPosX, slot, SlotPitch(), 0.0f, m_Offset, 0.0f);
}

void AnimalJournalCarouselBase::StepOrder(bool isLeft) {
    const int n = GetContentCount();
    if (n == 0) {
        return;
    }
    m_currentIndex += isLeft ? -1 : 1;
    // With four pages, a next shift from index 3 gives 4: an infinite carousel goes on to 0, a
    // closed one is put back to 3 and leaves before the rotation, so index and order stay in step.
    if (m_currentIndex < 0 || m_currentIndex > n - 1) {
        if (!m_isInfiniteScroll) {
            // At a closed end nothing moves.
            m_currentIndex = std::clamp(m_currentIndex, 0, n - 1);
            UpdateNavigationButtons();
            return;
        }
        m_currentIndex = m_currentIndex < 0 ? n - 1 : 0;
    }
    // The order turns against the direction of travel so that the middle slot receives the new
    // current page. With 2, 3, 0, 1 in the slots, page 0 is in the middle slot 2; a next shift
    // makes it 3, 0, 1, 2 and page 1 takes its place.
    if (isLeft) {
        CM::RotateRight(m_pageOrder);
    } else {
        CM::RotateLeft(m_pageOrder);
    }
    if (!m_isInfiniteScroll) {
        UpdateNavigationButtons();
    }
}

bool AnimalJournalCarouselBase::GoToDirection(int index) const {
    const int n = GetContentCount();
    const int t = CM::SlotOf(m_pageOrder, index);
    const int m = n / 2;
    if (!m_isInfiniteScroll) {
        // Without wrapping the index cannot pass an end: only the way by index gets there.
        return index < m_currentIndex;
    }
    if (t > m) {
        return t >= CM::SlotOf(m_pageOrder, GetMidOffsetIndex(n / 2));
    }
    // The page stands left of the middle, and each previous shift moves it one slot up: from slot
    // 0 of five it reaches slot 2 after two shifts.
    return true;
}

float AnimalJournalCarouselBase::Glide() const {
    // The share of the remaining way covered in this frame: speed 10 and a frame of 0.02 s give
    // 0.2. From 0.1 s on the cap of 1 puts the page on its target, where a larger factor would
    // carry it past.
    return std::clamp(m_speedFactor * engine::Time::DeltaTime(), 0.0f, 1.0f);
}

void AnimalJournalCarouselBase::GlideOnRing(engine::Transform& page, int slot, float c,
                                            bool spherical) {
    const int n = GetContentCount();
    // Half the angle between two slots: with four pages they are 90 degrees apart and h is 45
    // either way. The caller has ruled out n = 0.
    const float h = m_pageComplete ? 0.0f : (m_toRight ? -180.0f : 180.0f) / n;
    // The drag enters as degrees: c = 0.18 with the default factor of 10 turns the ring by 1.8.
    const float theta = 360.0f / static_cast<float>(n) * static_cast<float>(slot + 1) -
                        m_angleOffset + h + c * m_angleSpeedFactor;
    const engine::Vector3 target = CM::RingTarget({}, m_Offset, m_viewMasterRaduis, theta, 0.0f);
    const engine::Vector3 position = page.LocalPosition();
    page.SetLocalPosition(spherical
                              ? CM::SlerpAbout({m_Offset.x, m_Offset.y, 0.0f}, position, target,
                                               m_speedFactor * engine::Time::DeltaTime())
                              : engine::Vector3::Lerp(position, target, Glide()));
}

// Turns the lever's angle into one candidate displacement per axis, with the opposite sign. An
// angle of 30 on a 1000 by 500 screen, with a page 1 by 1, a gap of 0.8 and speed 10, gives cx =
// -0.54 and cy = -1.08.
void AnimalJournalCarouselBase::LeverLerpTimer(float GivenAngle, float Timer, bool isReversed) {
    const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
    const float cx = -(GivenAngle / m_screenWidth * (m_pageSize.x + m_gapPerPage) * m_speedFactor);
    const float cy = -(m_speedFactor * (GivenAngle / height * (m_pageSize.y + m_gapPerPage)));
    DisplacePageTo(cx, cy, Timer, isReversed);
}

// The candidate with the larger magnitude wins, whatever its sign, and half of it is applied:
// -0.54 and -1.08 give -0.54. Equal magnitudes give no displacement.
void AnimalJournalCarouselBase::DisplacePageTo(float centerPos_x, float centerPos_y, float timer,
                                               bool isReversed) {
    float c = 0.0f;
    if (std::fabs(centerPos_x) > std::fabs(centerPos_y)) {
        c = centerPos_x;
    } else if (std::fabs(centerPos_x) < std::fabs(centerPos_y)) {
        c = centerPos_y;
    }
    DisplaceByLever(c * 0.5f, timer, isReversed);
}

// Forwards, timer 0 leaves a page where it is and timer 1 puts it on the displaced target.
// Reversed, the two ends are swapped and the displacement is mirrored, so timer 0 puts the page on
// the target and timer 1 leaves it alone.
void AnimalJournalCarouselBase::DisplaceByLever(float c, float timer, bool isReversed) {
    const int n = GetContentCount();
    if (n == 0) {
        return;
    }
    const float k = std::clamp(timer, 0.0f, 1.0f);
    const float pitch = m_pageSize.x + m_gapPerPage;
    const float h = LeverHalfShift() && !m_pageComplete ? (m_toRight ? -180.0f : 180.0f) / n : 0.0f;
    for (int i = 0; i < n; ++i) {
        engine::Transform* page = m_pageTransform[static_cast<std::size_t>(m_pageOrder[i])].Get();
        if (!page) {
            continue;
        }
        const engine::Vector3 position = page->LocalPosition();
        if (m_viewMasterStyle) {
            const float theta = 360.0f / static_cast<float>(n) * static_cast<float>(i + 1) -
                                m_angleOffset + (isReversed ? -(c + h) : c + h);
            const engine::Vector3 target =
                CM::RingTarget({}, m_Offset, m_viewMasterRaduis, theta, 0.0f);
            const engine::Vector3 from = isReversed ? target : position;
            const engine::Vector3 to = isReversed ? position : target;
            page->SetLocalPosition(
                LeverSlerps() ? CM::SlerpAbout({m_Offset.x, m_Offset.y, 0.0f}, from, to, timer)
                              : engine::Vector3::Lerp(from, to, k));
        } else {
            const float slotX = m_startPosX + static_cast<float>(i) * pitch;
            if (!isReversed) {
                page->SetLocalPosition(
                    engine::Vector3::Lerp(position, {slotX + c + m_Offset.x, m_Offset.y, 0.0f}, k));
            } else {
                page->SetLocalPosition(
                    engine::Vector3::Lerp({slotX - c + m_Offset.x, m_Offset.y, 0.0f}, position, k));
            }
        }
    }
}

// Does nothing until the pages exist and a present manager reports its assets loaded, so callers
// may call it early. A closed carousel of three hides the previous button at index 0 and the next
// button at index 2; a single page shows neither, even when infinite.
void AnimalJournalCarouselBase::UpdateNavigationButtons() {
    AnimalJournalManager* manager = AnimalJournalManager::Current();
    if ((manager && !manager->GetAssetsLoadad()) || m_pageTransform.empty()) {
        return;
    }
    const int n = GetContentCount();
    if (m_PrevButton) {
        m_PrevButton->GetGameObject().SetActive((n >= 2 && m_isInfiniteScroll) ||
                                                m_currentIndex > 0);
    }
    if (m_NextButton) {
        m_NextButton->GetGameObject().SetActive((n >= 2 && m_isInfiniteScroll) ||
                                                m_currentIndex + 1 <= n - 1);
    }
}

// Changes only whether the buttons react; whether they are shown stays with
// UpdateNavigationButtons.
void AnimalJournalCarouselBase::UpdatePrevNextButton(bool isEnabled) {
    if (m_PrevButton) {
        m_PrevButton->SetInteractable(isEnabled);
    }
    if (m_NextButton) {
        m_NextButton->SetInteractable(isEnabled);
    }
}

// The argument is a page's number in the child list, not a slot; a slot has to go through
// m_pageOrder first. A number out of range gives null.
engine::Transform* AnimalJournalCarouselBase::GetPageTransform(int order) const {
    if (order < 0 || order >= GetContentCount()) {
        return nullptr;
    }
    return m_pageTransform[static_cast<std::size_t>(order)].Get();
}

int AnimalJournalCarouselBase::GetMiddleIndex() const {
    return CM::PageInSlot(m_pageOrder, GetContentCount() / 2);
}

// Counts slots from the middle one: with five pages, an offset of 1 asks for the page in slot 3.
int AnimalJournalCarouselBase::GetMidOffsetIndex(int indexOffset) const {
    return CM::PageInSlot(m_pageOrder, indexOffset + GetContentCount() / 2);
}

// Goes from page number to slot. A page that is not in the order is logged and yields a negative
// value, which must not be used as an index.
int AnimalJournalCarouselBase::GetOrderFromIndex(int index) const {
    const int slot = CM::SlotOf(m_pageOrder, index);
    if (slot < 0) {
        engine::Log::Warning("Index Exceeded: " + std::to_string(index) + " | " +
                             std::to_string(GetContentCount()));
    }
    return slot;
}

} // namespace Pemlo::AnimalJournal
