/*
 * Runs a carousel by keeping a page order and letting the frame update glide each page to the slot
 * its place in that order gives it. A drag, a direct shift, a jump to an index and a faded shift
 * all step the order in ShiftPageCO, while InstantShiftPage does so without waiting.
 * m_carouselShifting marks a running shift, and ShiftPageCO clears it at its end. m_forViewOnly
 * keeps the pages gliding but shuts out dragging, which the faded shift uses while it runs. A
 * carousel nested in another also turns its pages and the manager's shared frame while it is the
 * outer one's current page.
 */
#include "app/games/clinic_journal/journal/AnimalJournalSelectionCarousel.h"

#include "app/games/clinic_journal/journal/AnimalJournalManager.h"
#include "app/games/clinic_journal/journal/CarouselMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(AnimalJournalSelectionCarousel)

namespace CM = CarouselMath;
using Kavri::AudioManager::AudioHandler;

namespace {

// Null when no manager lives, so callers test the result before using it.
AnimalJournalManager* Manager() {
    return AnimalJournalManager::Current();
}

// Seconds the arrival sound waits at most for pages that never meet its test.
constexpr double kArrivalLimit = 1.5;

// The rotation about the view axis that turns the up direction onto `direction`.
engine::Quaternion TurnUpTo(engine::Vector3 direction) {
    // Dropping z keeps the turn in the view plane.
    direction.z = 0.0f;
    // A direction with almost no length can't be normalized to a heading, so it gives no turn.
    if (direction.Magnitude() < 0.00001f) {
        return engine::Quaternion::Identity();
    }
    return engine::Quaternion::FromToRotation(engine::Vector3::Up(), direction.Normalized());
}

} // namespace

engine::Transform* AnimalJournalSelectionCarousel::PageParent() {
    return m_container ? m_container.Get() : &GetTransform();
}

void AnimalJournalSelectionCarousel::OnStarted() {
    AnimalJournalCarouselBase::OnStarted();
    m_defaultPos = engine::Vector3::Zero();
    // Without a manager m_carouselFrame is not set here, and OnFrame turns the frame only when it
    // has one.
    if (AnimalJournalManager* manager = Manager()) {
        m_carouselFrame = engine::Ref<engine::Transform>(manager->m_FrameBG.Get());
    }
    if (m_forViewOnly) {
        SetupLayout();
    }
    UpdateNavigationButtons();
}

void AnimalJournalSelectionCarousel::Retarget(AnimalJournalManager& manager) {
    manager.UpdateSelectionCarouselTargets();
}

// Moves each page a fraction of the way to its slot, shifted by c in the same units as the slot
// pitch. Here i is the slot and m_pageOrder[i] the page in it, so a stepped order shows as pages
// gliding to new places over the next frames.
void AnimalJournalSelectionCarousel::DisplacePages(float c) {
    const int n = GetContentCount();
    if (n == 0) {
        return;
    }
    // At either end of a carousel that doesn't wrap, a pull towards the missing neighbour is
    // dropped: at index 0 a positive c becomes 0.
    if (!m_isInfiniteScroll &&
        ((c > 0.0f && m_currentIndex - 1 < 0) || (c < 0.0f && m_currentIndex + 1 >= n))) {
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
            GlideOnRing(*page, i, c, true);
            continue;
        }
        engine::Vector3 target = CM::LineTarget(m_startPosX, i, s, c, m_Offset, 0.0f);
        // With the two pages swapped the line is mirrored: for a start of 0, a pitch of 100, no
        // offset and c of 0, slot 1 goes to x -100.
        if (n < 3 && m_inverseArrangement) {
            target.x = c - (m_startPosX + static_cast<float>(i) * s) + m_Offset.x;
        }
        page->SetLocalPosition(engine::Vector3::Lerp(position, target, k));
    }
}

void AnimalJournalSelectionCarousel::AddDrag() {
    const float dx = m_currentMousePos.x - m_lastMousePos.x;
    const float dy = m_currentMousePos.y - m_lastMousePos.y;
    if (!m_viewMasterStyle) {
        m_deltaPosDrag += dx;
        m_deltaPosDragAc += std::fabs(dx);
        return;
    }
    // Round a ring the drag turns it the way the finger goes about its centre.
    const engine::Vector2 centre = CM::LocalToScreen(*PageParent());
    // The larger movement decides the axis, and the side of the centre decides the sign. A move of
    // 10 in x adds 10 where y is greater than the centre's and -10 otherwise; right of the centre
    // a dy of -10 adds 10. The same sense of turning thus keeps one sign all the way round.
    if (std::fabs(dx) > std::fabs(dy)) {
        m_deltaPosDrag += m_currentMousePos.y > centre.y ? dx : -dx;
        m_deltaPosDragAc += std::fabs(dx);
    } else {
        m_deltaPosDrag += m_currentMousePos.x > centre.x ? -dy : dy;
        m_deltaPosDragAc += std::fabs(dy);
    }
}

void AnimalJournalSelectionCarousel::OnFrame() {
    AnimalJournalCarouselBase::OnFrame();
    AnimalJournalManager* manager = Manager();
    if (m_forViewOnly) {
        DisplacePages(0.0f);
    } else if (m_isEnabled && m_pageLoaded && m_pageReturn) {
        const float s = SlotPitch();
        if (manager && manager->UseMouseDebug) {
            const engine::Vector3 mouse = engine::Input::MousePosition();
            if (engine::Input::GetMouseButtonDown(0) && m_isInteractable) {
                StartDrag(mouse.x, mouse.y);
            } else if (engine::Input::GetMouseButtonUp(0) && m_isDrag) {
                EndDrag();
            }
            m_currentMousePos = {mouse.x, mouse.y};
        }
        // Once a mouse drag has caused its shift, the pages settle in their slots until the button
        // is released.
        if (!m_isDrag || m_hasCheckDrag) {
            DisplacePages(0.0f);
        } else {
            AddDrag();
            // The drag counts as a share of the screen width: 192 pixels on a width of 1920 moves
            // the pages a tenth of a slot.
            DisplacePages(m_deltaPosDrag / m_screenWidth * s);
            if (std::fabs(m_deltaPosDrag / m_screenWidth) >= m_dragThreshold) {
                const bool mouse = manager && manager->UseMouseDebug;
                if (mouse) {
                    // Limits a mouse press to one shift. A touch drag goes on from zero instead
                    // and can pass the threshold again.
                    m_hasCheckDrag = true;
                }
                ShiftPage(m_deltaPosDrag > 0.0f);
                // StartDrag hid the fixed UI, so a touch shift brings it back here; a faded shift
                // shows it by itself.
                if (!mouse && m_affectBaseUI && !m_fadeShiftRunning && manager) {
                    manager->ShowFixedUI();
                }
                m_deltaPosDrag = 0.0f;
                m_deltaPosDragAc = 0.0f;
            }
            m_lastMousePos = m_currentMousePos;
        }
    }
    // The frame is shared through the manager, so only the inner carousel at the outer one's
    // current index may turn it.
    if (m_parentCarousel && !m_isDrag && m_carouselFrame && m_containerFrame && manager) {
        AnimalJournalSelectionCarousel* outer = manager->GetSelectionCarousel();
        if (outer && outer->GetCurrentIndex() == m_selectionIndex) {
            RotateToCenter();
            MoveButton();
        }
    }
}

void AnimalJournalSelectionCarousel::StartDrag(float x, float y) {
    if (!m_isInteractable) {
        return;
    }
    m_currentMousePos = {x, y};
    // Both positions start equal, so the first frame of the drag adds no jump.
    m_lastMousePos = {x, y};
    m_deltaPosDrag = 0.0f;
    m_deltaPosDragAc = 0.0f;
    m_isDrag = true;
    if (m_affectBaseUI && !m_forViewOnly) {
        if (AnimalJournalManager* manager = Manager()) {
            manager->HideFixedUI();
        }
    }
}

void AnimalJournalSelectionCarousel::EndDrag() {
    // Remembered before the flag is cleared, so a release without a drag leaves the fixed UI
    // alone.
    const bool wasDragging = m_isDrag;
    m_isDrag = false;
    m_hasCheckDrag = false;
    if (wasDragging && m_affectBaseUI && !m_forViewOnly) {
        if (AnimalJournalManager* manager = Manager()) {
            manager->ShowFixedUI();
        }
    }
}

void AnimalJournalSelectionCarousel::ShiftPage(bool isLeft) {
    if (m_carouselShifting) {
        return;
    }
    // Set before the routine starts, so a second call in the same frame is ignored.
    m_carouselShifting = true;
    m_toRight = isLeft;
    StartRoutine(ShiftPageCO(isLeft));
}

void AnimalJournalSelectionCarousel::HalfShift(bool isLeft) {
    m_toRight = isLeft;
    m_pageComplete = false;
    m_carouselShifting = true;
    StartRoutine(ShiftPageCO(isLeft));
}

// True when there is nothing to wait for: no pages, or no middle page.
bool AnimalJournalSelectionCarousel::PagesArrived() const {
    const int n = GetContentCount();
    if (n == 0) {
        return true;
    }
    // On a ring the last slot's page meets the carousel's own x, rounded; a line's pages never
    // do that, so any layout also counts as arrived once the middle page is at its slot.
    if (m_viewMasterStyle) {
        if (const engine::Transform* last = GetPageTransform(m_pageOrder.back())) {
            if (std::nearbyint(last->Position().x) == std::nearbyint(GetTransform().Position().x)) {
                return true;
            }
        }
    }
    const engine::Transform* middle = GetPageTransform(GetMiddleIndex());
    if (!middle) {
        return true;
    }
    const engine::Vector3 at = middle->LocalPosition();
    const engine::Vector3 slot = RestingSlot(n / 2);
    // The page may be off by 2% of the larger of pitch and radius: with 400 and 300 that is 8
    // units. The floor of 0.001 keeps the test passable when both are tiny.
    const float tolerance = std::max(0.001f, 0.02f * std::max(SlotPitch(), m_viewMasterRaduis));
    return std::fabs(at.x - slot.x) <= tolerance && std::fabs(at.y - slot.y) <= tolerance;
}

engine::Routine AnimalJournalSelectionCarousel::PlaySoundAtEnd() {
    const double until = engine::Time::TimeSinceStart() + kArrivalLimit;
    // The sound plays after the loop either way, so pages that never arrive only delay it.
    while (!PagesArrived() && engine::Time::TimeSinceStart() < until) {
        co_await engine::NextFrame();
    }
    AudioHandler::GetInstance().Play(m_InteractionAudioClip);
}

// Callers set m_carouselShifting before starting this. With m_playAtEnd the flag stays set until
// the pages arrive or the wait runs out, so ShiftPage calls are ignored for that long.
engine::Routine AnimalJournalSelectionCarousel::ShiftPageCO(bool isLeft) {
    m_toRight = isLeft;
    co_await engine::EndOfFrame();
    StepOrder(isLeft);
    if (GetContentCount() <= 2) {
        m_inverseArrangement = !m_pageOrder.empty() && m_pageOrder[0] == 1;
    }
    // Raised after the order has stepped, so listeners read the new arrangement.
    m_ShiftEvents.Invoke();
    if (m_playAudio) {
        if (m_playAtEnd) {
            co_await PlaySoundAtEnd();
        } else {
            AudioHandler::GetInstance().Play(m_InteractionAudioClip);
        }
    }
    co_await engine::EndOfFrame();
    m_carouselShifting = false;
}

void AnimalJournalSelectionCarousel::GoToIndex(int index) {
    StartRoutine(GoToIndexCO(index));
}

// Steps one page at a time until the wanted page is in the middle, with the sound muted; each way
// out turns m_playAudio on again.
engine::Routine AnimalJournalSelectionCarousel::GoToIndexCO(int index) {
    m_playAudio = false;
    co_await engine::EndOfFrame();
    const int n = GetContentCount();
    if (index < 0 || index >= n) {
        engine::Log::WarningF("[AnimalJournal] no page {} to go to (the carousel has {})", index,
                              n);
        m_playAudio = true;
        co_return;
    }
    // Bounds the search: with 5 pages it makes at most 11 passes before giving up with a warning.
    for (int step = 0; step <= 2 * n; ++step) {
        if (GetMiddleIndex() == index) {
            co_await engine::EndOfFrame();
            m_playAudio = true;
            co_return;
        }
        const bool previous = GoToDirection(index);
        // Lets a shift already under way finish before taking the flag, so two steps don't
        // overlap.
        co_await engine::WaitWhile([this] { return m_carouselShifting; });
        m_carouselShifting = true;
        co_await ShiftPageCO(previous);
    }
    engine::Log::WarningF("[AnimalJournal] page {} was not reached", index);
    m_playAudio = true;
}

void AnimalJournalSelectionCarousel::ShiftWithFade(bool isLeft) {
    if (m_fadeShiftRunning) {
        return;
    }
    m_fadeShiftRunning = true;
    m_currentRoutine = StartRoutine(ShiftWithFadeCO(isLeft));
}

// Hides the fixed UI, shifts one page, then shows the UI again, waiting for each fade to end.
engine::Routine AnimalJournalSelectionCarousel::ShiftWithFadeCO(bool isLeft) {
    m_forViewOnly = true;
    AnimalJournalManager* manager = Manager();
    if (m_affectBaseUI && manager) {
        manager->HideFixedUI();
        co_await engine::WaitUntil([] {
            // Fetched anew on each poll because the manager may go away during the wait; its
            // absence ends the wait.
            AnimalJournalManager* m = Manager();
            return !m || !m->IsFrameFading();
        });
    } else {
        co_await engine::EndOfFrame();
    }
    co_await engine::EndOfFrame();
    co_await engine::WaitWhile([this] { return m_carouselShifting; });
    m_carouselShifting = true;
    co_await ShiftPageCO(isLeft);
    // Gives the pages time to glide before the UI returns.
    co_await engine::WaitSeconds(0.5);
    if (m_affectBaseUI && Manager()) {
        Manager()->ShowFixedUI();
        co_await engine::WaitUntil([] {
            AnimalJournalManager* m = Manager();
            return !m || !m->IsFrameFading();
        });
    }
    m_currentRoutine = {};
    // Cleared only after the fade back in, so ShiftWithFade calls made until then are ignored.
    m_fadeShiftRunning = false;
    m_forViewOnly = false;
}

// Steps the order within the call, without waiting or touching m_carouselShifting. The sound plays
// at once, whatever m_playAtEnd says.
void AnimalJournalSelectionCarousel::InstantShiftPage(bool isLeft) {
    m_toRight = isLeft;
    StepOrder(isLeft);
    if (GetContentCount() <= 2) {
        m_inverseArrangement = !m_pageOrder.empty() && m_pageOrder[0] == 1;
    }
    m_ShiftEvents.Invoke();
    if (m_playAudio) {
        AudioHandler::GetInstance().Play(m_InteractionAudioClip);
    }
}

// Points each page's up direction away from the frame's centre: a page straight above it stays
// upright, one directly to its right turns a quarter. Both positions are local, so pages and frame
// need the same parent.
void AnimalJournalSelectionCarousel::RotateToCenter() {
    if (!m_containerFrame) {
        return;
    }
    const engine::Vector3 from = m_containerFrame->LocalPosition();
    for (const auto& page : m_pageTransform) {
        if (page) {
            page->SetLocalRotation(TurnUpTo(page->LocalPosition() - from));
        }
    }
}

// Aims both frames at page 0, wherever it is on the carousel, so they turn along as that page
// glides.
void AnimalJournalSelectionCarousel::MoveButton() {
    engine::Transform* first = GetPageTransform(0);
    if (!first || !m_containerFrame || !m_carouselFrame) {
        return;
    }
    const engine::Quaternion turn = TurnUpTo(first->Position() - m_containerFrame->Position());
    m_containerFrame->SetLocalRotation(turn);
    m_carouselFrame->SetLocalRotation(turn);
}

} // namespace Pemlo::AnimalJournal
