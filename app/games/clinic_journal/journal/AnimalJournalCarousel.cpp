/*
 * Turns drags, button presses and go-to requests into one-page shifts of a carousel, and glides
 * the pages towards their slots. OnFrame works on the drag that StartDrag, UpdateDrag and EndDrag
 * feed in, or on the mouse in debug mode, and places the pages through DisplacePages. ShiftPage,
 * HalfShift and GoToIndex all lead to ShiftPageCO, which changes the order and index kept by the
 * base class at the end of a frame. No page moves at that moment: the glide of later frames
 * carries the pages over because their slots have changed.
 */
#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"

#include "app/games/clinic_journal/journal/AnimalJournalInfoTable.h"
#include "app/games/clinic_journal/journal/AnimalJournalManager.h"
#include "app/games/clinic_journal/journal/CarouselMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(AnimalJournalCarousel)

namespace CM = CarouselMath;
using Kavri::AudioManager::AudioHandler;

namespace {

// Looked up anew on each call and may be null, so the callers test it first.
AnimalJournalManager* Manager() {
    return AnimalJournalManager::Current();
}

} // namespace

void AnimalJournalCarousel::OnStarted() {
    AnimalJournalCarouselBase::OnStarted();
    m_defaultPos = GetTransform().Position();
    UpdateNavigationButtons();
}

void AnimalJournalCarousel::OnDisabled() {
    AnimalJournalCarouselBase::OnDisabled();
    // Disabling stops the shift routine mid-way: nothing is running any more.
    m_inTrans = false;
    m_shiftsQueued = 0;
}

// Reached through the listener that SetupLayout adds to m_ShiftEvents. ShiftPageCO invokes that
// list after StepOrder, so the manager is asked once the new order stands.
void AnimalJournalCarousel::Retarget(AnimalJournalManager& manager) {
    manager.UpdateInfoCarouselTargets();
}

// Moves each page one step from where it stands towards its slot displaced by c, so calling it
// every frame makes the glide, and c = 0 lets the pages settle.
void AnimalJournalCarousel::DisplacePages(float c) {
    const int n = GetContentCount();
    if (n == 0) {
        return;
    }
    // By index there is no page before the first or after the last, so a pull that way leaves the
    // pages in their slots. The drag still counts towards the threshold in OnFrame.
    if ((c > 0.0f && m_currentIndex - 1 < 0) || (c < 0.0f && m_currentIndex + 1 >= n)) {
        c = 0.0f;
    }
    const float k = Glide();
    const float s = SlotPitch();
    for (int i = 0; i < n; ++i) {
        engine::Transform* page = m_pageTransform[static_cast<std::size_t>(m_pageOrder[i])].Get();
        if (!page) {
            continue;
        }
        const engine::Vector3 position = page->LocalPosition();
        if (m_viewMasterStyle) {
            GlideOnRing(*page, i, c, m_carouselFullView);
        } else {
            // Held half a gap over: the neighbour shows at the edge.
            const float h = m_pageComplete ? 0.0f : (m_toRight ? -0.5f : 0.5f) * m_gapX;
            // With a page 1 wide and a gap of 0.8, m_gapX is 0.8 and h is -0.4 or 0.4 until
            // CompleteShift makes it 0 again.
            const engine::Vector3 target = CM::LineTarget(m_startPosX, i, s, c + h, m_Offset, 0.0f);
            page->SetLocalPosition(engine::Vector3::Lerp(position, target, k));
        }
    }
}

void AnimalJournalCarousel::OnFrame() {
    AnimalJournalCarouselBase::OnFrame();
    AnimalJournalManager* manager = Manager();
    const bool leverHolds =
        manager && manager->IsButtonInUse() && !manager->OutsideDetectionRange();
    if (m_forViewOnly) {
        // A view-only carousel that no lever drives settles by itself.
        if (!m_connectedToButtons || (!m_inTrans && !leverHolds)) {
            DisplacePages(0.0f);
        }
        return;
    }
    if (!m_isEnabled || !m_pageLoaded) {
        return;
    }
    const float s = SlotPitch();
    if (manager && manager->UseMouseDebug) {
        const engine::Vector3 mouse = engine::Input::MousePosition();
        // The press frame sets the last position and, below, the current one to the same point, so
        // the first delta is zero instead of the distance from an earlier drag.
        if (engine::Input::GetMouseButtonDown(0)) {
            m_lastMousePos = {mouse.x, mouse.y};
            m_deltaPosDrag = 0.0f;
            m_deltaPosDragAc = 0.0f;
            m_isDrag = true;
        } else if (engine::Input::GetMouseButtonUp(0)) {
            m_isDrag = false;
            m_hasCheckDrag = false;
        }
        m_currentMousePos = {mouse.x, mouse.y};
        if (!m_isDrag || m_hasCheckDrag) {
            DisplacePages(0.0f);
            return;
        }
    } else if (!m_pageReturn || !m_isDrag || m_hasCheckDrag) {
        // Between drags the pages settle in their slots, except while a lever holds them.
        if (!leverHolds) {
            DisplacePages(0.0f);
        }
        return;
    }
    const float d = m_currentMousePos.x - m_lastMousePos.x;
    m_deltaPosDrag += d;
    m_deltaPosDragAc += std::fabs(d);
    m_lastMousePos = m_currentMousePos;
    // A drag over the full screen width displaces the pages by one slot pitch: 100 of 1000 pixels
    // with a pitch of 1.8 gives 0.18.
    DisplacePages(m_deltaPosDrag / m_screenWidth * s);
    const float f = std::fabs(m_deltaPosDrag / m_screenWidth);
    const bool touch = !(manager && manager->UseMouseDebug);
    // With the default fractions on a screen 1000 pixels wide, sound and video stop from 100
    // pixels on and the shift follows at 250. Moving back lowers f again, as the drag is summed
    // with its sign.
    if (touch && f >= m_videoDeadzone && manager) {
        manager->ResetAudio();
        manager->ResetVideo();
    }
    if (f >= m_dragThreshold) {
        // From the next frame on this sends OnFrame into the settling branch, although the finger
        // is still down. StartDrag does not clear it, so the next drag can shift only after
        // EndDrag, a mouse release or disabling has done so.
        m_hasCheckDrag = true;
        ShiftPage(m_deltaPosDrag > 0.0f);
        if (touch) {
            AudioHandler::GetInstance().Play(m_InteractionAudioClip);
        }
        m_lastMousePos = m_currentMousePos;
        m_deltaPosDrag = 0.0f;
        m_deltaPosDragAc = 0.0f;
    }
}

void AnimalJournalCarousel::StartDrag(float x, float y) {
    m_currentMousePos = {x, y};
    m_lastMousePos = {x, y};
    m_deltaPosDrag = 0.0f;
    m_deltaPosDragAc = 0.0f;
    m_isDrag = true;
}

void AnimalJournalCarousel::EndDrag() {
    m_isDrag = false;
    m_hasCheckDrag = false;
}

// The sound, video and button of the page in the middle are reset here, before the routine starts,
// because after the rotation GetMiddleIndex would name the incoming page.
void AnimalJournalCarousel::ShiftPage(bool isLeft) {
    if (engine::Transform* middle = GetPageTransform(GetMiddleIndex())) {
        if (auto* table = middle->GetGameObject().GetComponent<AnimalJournalInfoTable>()) {
            table->ResetButton();
            if (AnimalJournalManager* manager = Manager()) {
                manager->ResetAudio();
                manager->ResetVideo();
            }
        }
    }
    StartRoutine(ShiftPageCO(isLeft));
}

// Must be followed by CompleteShift at some point: the order turns as in a full shift, but the
// pages stay short of their slots while m_pageComplete is false.
void AnimalJournalCarousel::HalfShift(bool isLeft) {
    m_pageComplete = false;
    ShiftPage(isLeft);
}

engine::Routine AnimalJournalCarousel::ShiftPageCO(bool isLeft) {
    // Two shifts at once would rotate from the same copy of the order and lose one rotation
    // while the index moved twice: a later shift waits for the one running.
    ++m_shiftsQueued;
    co_await engine::WaitWhile([this] { return m_inTrans; });
    m_inTrans = true;
    // Set only once the earlier shift is done, as the half-shift offset takes its sign from it.
    m_toRight = isLeft;
    co_await engine::EndOfFrame();
    StepOrder(isLeft);
    m_ShiftEvents.Invoke();
    co_await engine::EndOfFrame();
    m_inTrans = false;
    m_shiftsQueued = std::max(0, m_shiftsQueued - 1);
}

void AnimalJournalCarousel::GoToIndex(int index) {
    StartRoutine(GoToIndexCO(index));
}

engine::Routine AnimalJournalCarousel::GoToIndexCO(int index) {
    co_await engine::EndOfFrame();
    const int n = GetContentCount();
    if (index < 0 || index >= n) {
        engine::Log::WarningF("[AnimalJournal] no page {} to go to (the carousel has {})", index,
                              n);
        co_return;
    }
    // Each shift brings the page one slot nearer; more than n shifts means it cannot arrive.
    for (int step = 0; step <= 2 * n; ++step) {
        if (GetMiddleIndex() == index) {
            co_await engine::EndOfFrame();
            co_return;
        }
        // Asked again for each step, since every shift changes the slot in which the wanted page
        // stands.
        const bool previous = GoToDirection(index);
        // Awaiting the shift itself, not ShiftPage, guarantees that the order has turned before
        // the loop tests the middle page again.
        co_await ShiftPageCO(previous);
    }
    engine::Log::WarningF("[AnimalJournal] page {} was not reached", index);
}

void AnimalJournalCarousel::UpdateCurrentThumbnail() {
    if (engine::Transform* middle = GetPageTransform(GetMiddleIndex())) {
        if (auto* table = middle->GetGameObject().GetComponent<AnimalJournalInfoTable>()) {
            table->UpdateThumbnail();
        }
    }
}

} // namespace Pemlo::AnimalJournal
