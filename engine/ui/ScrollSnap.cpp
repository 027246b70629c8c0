/*
 * Turns the ScrollRect on the same object into a pager that comes to rest on one child of the
 * content at a time. SetUp lays the children out as pages and shows one. Swipes, buttons and
 * pagination toggles all lead to GoToPage, which picks the target, and OnLateFrame glides there.
 * Settle ends each move by updating the controls and reporting the page. The target, the current
 * page and the last reported page are kept separately, since the first two change as soon as a
 * move begins.
 */
#include "engine/ui/ScrollSnap.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(ScrollSnap)

namespace {

// The view counts as resting on a page this close to it (canvas units).
constexpr float kRestDistance = 0.5f;

} // namespace

ScrollRect* ScrollSnap::Scroll() const {
    return GetComponent<ScrollRect>();
}

std::size_t ScrollSnap::ContentChildCount() const {
    const ScrollRect* scroll = Scroll();
    const RectTransform* content = scroll ? scroll->Content() : nullptr;
    return content ? content->ChildCount() : 0;
}

int ScrollSnap::PageCount() const {
    return static_cast<int>(ContentChildCount());
}

// A page is as long as the view, whatever the size of the child on it.
Vector2 ScrollSnap::PageSize() const {
    const ScrollRect* scroll = Scroll();
    const RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
    return view ? view->Size() : Vector2();
}

// The content's anchored position that shows the page. Horizontally the content moves left, so
// page 2 at 800 wide is at -1600; vertically it moves up, so page 2 at 600 high is at 1200.
float ScrollSnap::PositionOf(int page) const {
    const float size = PageSize()[Axis()];
    return m_horizontal ? -static_cast<float>(page) * size : static_cast<float>(page) * size;
}

int ScrollSnap::NearestPage() const {
    const ScrollRect* scroll = Scroll();
    const RectTransform* content = scroll ? scroll->Content() : nullptr;
    const int count = PageCount();
    const float size = PageSize()[Axis()];
    if (!content || count == 0 || size <= 0.0f) {
        return 0;
    }
    const float position = content->AnchoredPosition()[Axis()];
    const float pages = m_horizontal ? -position / size : position / size;
    if (!std::isfinite(pages)) {
        return 0;
    }
    // At 800 wide, a position of -1300 is 1.625 pages and rounds to page 2. The inner clamp keeps
    // the rounded number within int before the page range is applied.
    return std::clamp(static_cast<int>(std::lround(Mathf::Clamp(pages, -1e6f, 1e6f))), 0,
                      count - 1);
}

void ScrollSnap::Layout() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return;
    }
    scroll->SetHorizontal(m_horizontal);
    scroll->SetVertical(!m_horizontal);
    // The pager does its own gliding after a release, and the scroll view's inertia would pull
    // against it.
    scroll->SetInertia(false);
    const Vector2 page = PageSize();
    const int count = PageCount();
    const Vector2 position = content->AnchoredPosition();
    // The content starts at the first page's edge and is one page per child long, which PositionOf
    // relies on. Its position along the paging axis is kept.
    if (m_horizontal) {
        content->SetLayout({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {position.x, 0.0f},
                           {page.x * static_cast<float>(count), 0.0f});
    } else {
        content->SetLayout({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, position.y},
                           {0.0f, page.y * static_cast<float>(count)});
    }
    for (int i = 0; i < count; ++i) {
        auto* rect = dynamic_cast<RectTransform*>(content->GetChild(static_cast<std::size_t>(i)));
        // Such a child is not placed but still counts as a page, so its slot stays empty.
        if (!rect) {
            continue;
        }
        // Pages are placed by their centres: page 2 at 800 wide is centred at 2.5 * 800 = 2000,
        // which also centres a child that keeps its own size.
        const float offset = (static_cast<float>(i) + 0.5f);
        const Vector2 size = m_fitPagesToViewport ? page : rect->SizeDelta();
        if (m_horizontal) {
            rect->SetLayout({0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {offset * page.x, 0.0f},
                            size);
        } else {
            rect->SetLayout({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -offset * page.y},
                            size);
        }
    }
    // OnLateFrame compares against this count. Swapping one child for another leaves it unchanged,
    // so that needs a call to Refresh.
    m_laidOutChildren = ContentChildCount();
}

// Can be run again at any time. The first run opens the starting page and later ones keep the
// current page, clamped to what is left: on page 4, with 3 pages remaining, it shows page 2.
void ScrollSnap::SetUp() {
    Layout();
    const int count = PageCount();
    const int page =
        count > 0 ? std::clamp(m_setUp ? m_currentPage : m_startingPage, 0, count - 1) : 0;
    ShowPage(page);
    m_snapping = false;
    m_currentPage = m_targetPage = page;
    // Set before Settle so that a set-up is not reported as a page change; -1 stands for no page
    // at all.
    m_centredPage = count > 0 ? page : -1;
    HookPagination();
    m_setUp = true;
    Settle(page);
    m_onSetupFinished.Invoke();
    m_setupFinished.Invoke("[UI] scroll snap set-up");
}

void ScrollSnap::Refresh() {
    SetUp();
}

void ScrollSnap::AddPage(GameObject& page) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return;
    }
    // The set-up follows at once, so the new page is laid out on return and OnLateFrame finds no
    // changed count. Set-up listeners run for each page added.
    page.GetTransform().SetParent(content, false);
    SetUp();
}

// Just moves the content; callers follow with Settle to update the controls.
void ScrollSnap::ShowPage(int page) {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        return;
    }
    Vector2 position = content->AnchoredPosition();
    position[Axis()] = PositionOf(page);
    content->SetAnchoredPosition(position);
    scroll->StopMovement();
}

void ScrollSnap::GoToPage(int page, bool instant) {
    const int count = PageCount();
    if (count == 0) {
        return;
    }
    page = std::clamp(page, 0, count - 1);
    // Both are set when the move starts, so the current page is already the destination during the
    // glide.
    m_targetPage = page;
    m_currentPage = page;
    if (ScrollRect* scroll = Scroll()) {
        scroll->StopMovement();
    }
    // The glide is driven by OnLateFrame, so an inactive pager jumps instead.
    if (instant || !IsActiveAndEnabled()) {
        ShowPage(page);
        m_snapping = false;
        Settle(page);
        return;
    }
    m_snapping = true;
}

void ScrollSnap::NextPage() {
    // Counts from the target, so two quick clicks on page 0 lead to page 2. GoToPage clamps at the
    // ends.
    GoToPage(m_targetPage + 1);
}

void ScrollSnap::PreviousPage() {
    GoToPage(m_targetPage - 1);
}

void ScrollSnap::Settle(int page) {
    m_currentPage = page;
    const int count = PageCount();
    if (Button* previous = m_previousButton.Get()) {
        previous->SetInteractable(page > 0);
    }
    if (Button* next = m_nextButton.Get()) {
        next->SetInteractable(page < count - 1);
    }
    if (const Transform* pagination = m_pagination.Get()) {
        for (std::size_t i = 0; i < pagination->ChildCount(); ++i) {
            if (Toggle* toggle = pagination->GetChild(i)->GetGameObject().GetComponent<Toggle>()) {
                // A notifying change would run the listener from HookPagination and call GoToPage
                // again.
                toggle->SetIsOnWithoutNotify(static_cast<int>(i) == page);
            }
        }
    }
    // Settling again on the same page, as after a short drag that falls back, is not reported. The
    // new page is stored first, so a listener that changes page sees it.
    if (page != m_centredPage && count > 0) {
        const int old = m_centredPage;
        m_centredPage = page;
        m_onPageCentred.Invoke();
        m_pageCentred.Invoke("[UI] scroll snap page", old, page);
    }
}

void ScrollSnap::SetUseSwipeGestures(bool use) {
    m_useSwipeGestures = use;
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetDragEnabled(use);
    }
    if (!use && m_dragging) {
        // Cleared first because OnLateFrame does not glide during a drag; the half-dragged content
        // then moves to the nearest page.
        m_dragging = false;
        GoToPage(NearestPage());
    }
}

void ScrollSnap::SetPagination(Transform* pagination) {
    UnhookPagination();
    m_pagination = pagination;
    HookPagination();
    if (m_setUp) {
        Settle(m_currentPage);
    }
}

void ScrollSnap::SetButtons(Button* previous, Button* next) {
    // Has to come before the new buttons are hooked, as HookButtons overwrites the stored listener
    // ids.
    UnhookButtons();
    m_previousButton = previous;
    m_nextButton = next;
    if (IsActiveAndEnabled()) {
        HookButtons();
    }
    if (m_setUp) {
        // Gives the new buttons the right enabled state for the current page straight away.
        Settle(m_currentPage);
    }
}

void ScrollSnap::HookButtons() {
    // Listeners hold a Ref instead of this, so a click that arrives after the pager is gone does
    // nothing.
    Ref<ScrollSnap> self(this);
    if (Button* next = m_nextButton.Get()) {
        // Remembers which button holds the listener, so UnhookButtons removes it from that one
        // even if m_nextButton has changed since.
        m_hookedNext = next;
        m_nextListener = next->OnClick().AddListener([self] {
            if (ScrollSnap* snap = self.Get()) {
                snap->NextPage();
            }
        });
    }
    if (Button* previous = m_previousButton.Get()) {
        m_hookedPrevious = previous;
        m_previousListener = previous->OnClick().AddListener([self] {
            if (ScrollSnap* snap = self.Get()) {
                snap->PreviousPage();
            }
        });
    }
}

void ScrollSnap::UnhookButtons() {
    if (Button* next = m_hookedNext.Get()) {
        next->OnClick().RemoveListener(m_nextListener);
    }
    if (Button* previous = m_hookedPrevious.Get()) {
        previous->OnClick().RemoveListener(m_previousListener);
    }
    m_hookedNext.Reset();
    m_hookedPrevious.Reset();
}

void ScrollSnap::HookPagination() {
    // SetUp hooks again each time it runs; without this, a toggle would collect several listeners.
    UnhookPagination();
    const Transform* pagination = m_pagination.Get();
    if (!pagination || !IsActiveAndEnabled()) {
        return;
    }
    Ref<ScrollSnap> self(this);
    for (std::size_t i = 0; i < pagination->ChildCount(); ++i) {
        Toggle* toggle = pagination->GetChild(i)->GetGameObject().GetComponent<Toggle>();
        if (!toggle) {
            continue;
        }
        // The page is the toggle's place among all children, so a child without a toggle still
        // uses up a number.
        const int page = static_cast<int>(i);
        const int id = toggle->AddValueChangedListener([self, page](bool on) {
            // A toggle being switched off is ignored; just the one switched on picks a page.
            if (ScrollSnap* snap = self.Get(); snap && on) {
                snap->GoToPage(page);
            }
        });
        m_paginationListeners.emplace_back(Ref<Toggle>(toggle), id);
    }
}

void ScrollSnap::UnhookPagination() {
    for (auto& [ref, id] : m_paginationListeners) {
        if (Toggle* toggle = ref.Get()) {
            toggle->RemoveValueChangedListener(id);
        }
    }
    m_paginationListeners.clear();
}

int ScrollSnap::AddPageCentredListener(std::function<void(int, int)> listener) {
    return m_pageCentred.Add(std::move(listener));
}

void ScrollSnap::RemovePageCentredListener(int id) {
    m_pageCentred.Remove(id);
}

int ScrollSnap::AddSetupFinishedListener(std::function<void()> listener) {
    return m_setupFinished.Add(std::move(listener));
}

void ScrollSnap::RemoveSetupFinishedListener(int id) {
    m_setupFinished.Remove(id);
}

void ScrollSnap::OnBeginDrag(PointerEventData& data) {
    if (!m_useSwipeGestures || !IsActiveAndEnabled()) {
        return;
    }
    m_dragging = true;
    // Taking hold of the content stops a glide. The start page is then the page that glide was
    // heading for.
    m_snapping = false;
    m_dragStartPage = m_currentPage;
    m_dragStartPosition = data.position;
    m_dragStartTime = Time::UnscaledTime();
}

// The ScrollRect moves the content; a swipe is judged from its start and end alone.
void ScrollSnap::OnDrag(PointerEventData&) {}

void ScrollSnap::OnEndDrag(PointerEventData& data) {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    const int axis = Axis();
    const float travel = data.position[axis] - m_dragStartPosition[axis];
    const double elapsed = Time::UnscaledTime() - m_dragStartTime;
    // The lower limit of a millisecond avoids dividing by zero when the drag ends at once.
    const float seconds = static_cast<float>(std::max(elapsed, 1e-3));
    const float speed = travel / seconds;
    float pagePixels = 0.0f;
    if (const ScrollRect* scroll = Scroll(); scroll && scroll->ViewRect()) {
        // Travel is in screen pixels, so the page length has to be measured on screen too, not in
        // canvas units.
        pagePixels =
            RectTransformUtility::ScreenBounds(*scroll->ViewRect(), data.PressEventCamera())
                .Size()[axis];
    }
    // Either a fast or a long drag is a swipe. With m_swipeDistance at 0.2 and a page of 1000
    // pixels, 200 pixels are enough at any speed. The speed is the average over the whole drag.
    const bool swiped = Mathf::Abs(speed) >= m_swipeVelocityThreshold ||
                        (pagePixels > 0.0f && Mathf::Abs(travel) >= pagePixels * m_swipeDistance);
    if (!swiped) {
        GoToPage(NearestPage());
        return;
    }
    // Content moves with the finger: leftwards (or upwards when paging vertically) is onwards.
    const bool onwards = m_horizontal ? travel < 0.0f : travel > 0.0f;
    // A swipe turns one page from where the drag began, however far the content was pulled.
    GoToPage(m_dragStartPage + (onwards ? 1 : -1));
}

void ScrollSnap::OnEnabled() {
    Component::OnEnabled();
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetDragEnabled(m_useSwipeGestures);
    }
    HookButtons();
    HookPagination();
}

void ScrollSnap::OnDisabled() {
    Component::OnDisabled();
    UnhookButtons();
    UnhookPagination();
    m_dragging = false;
}

void ScrollSnap::OnStarted() {
    Component::OnStarted();
    SetUp();
}

void ScrollSnap::OnLateFrame() {
    Component::OnLateFrame();
    if (!m_setUp) {
        return;
    }
    // Catches pages added to or removed from the content without AddPage.
    if (ContentChildCount() != m_laidOutChildren) {
        SetUp();
        return;
    }
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content || !m_snapping || m_dragging) {
        return;
    }
    const int axis = Axis();
    Vector2 position = content->AnchoredPosition();
    // Worked out anew on each frame, so the glide follows a view that changes size.
    const float target = PositionOf(m_targetPage);
    // Covers the same distance in the same time at any frame rate. At speed 10, one frame of 0.1 s
    // closes 63% of the gap, and two of 0.05 s close 39% each, which leaves the same 37%.
    const float share = 1.0f - std::exp(-Mathf::Max(m_snapSpeed, 0.1f) * Time::UnscaledDeltaTime());
    position[axis] = Mathf::Lerp(position[axis], target, share);
    // The exponential approach would never quite arrive, so the last stretch is a jump. A
    // non-finite position is also replaced by the target.
    if (Mathf::Abs(position[axis] - target) <= kRestDistance || !std::isfinite(position[axis])) {
        position[axis] = target;
        m_snapping = false;
    }
    content->SetAnchoredPosition(position);
    // Clears any speed the scroll view has built up, such as from its spring, so that it does not
    // disturb the glide.
    scroll->StopMovement();
    // The flag is cleared before Settle, so a listener that starts a move to another page from
    // there is not cancelled.
    if (!m_snapping) {
        Settle(m_targetPage);
    }
}

} // namespace engine
