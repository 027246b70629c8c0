#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CallbackList.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

#include <utility>
#include <vector>

namespace engine {

// A paged scroll view, next to a ScrollRect on the same object: the children of the content
// are the pages, each the size of the viewport, side by side (or one below the other); the
// view always comes to rest with one page centred. A swipe faster than the velocity threshold,
// or longer than the distance share of a page, turns one page; a slower drag settles on the
// nearest page. Swipe gestures can be switched off (drags then do nothing). It drives optional
// next and previous buttons (not interactable at the ends) and a pagination indicator (a
// transform whose i-th child's toggle is on for page i; a click on one goes to its page).
//
// Notices: "set up" after the pages are laid out (at the first frame and whenever the content's
// children change; the view is then on its starting or current page), and "page centred" (old,
// new) when the view comes to rest on another page than before.
class ScrollSnap : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_OBJECT(ScrollSnap, Component, "engine::ScrollSnap")
public:
    ScrollSnap() = default;

    int PageCount() const;
    // The page at rest, or the page being turned to.
    int CurrentPage() const { return m_currentPage; }
    // The page nearest to the centre right now (follows drags).
    int NearestPage() const;
    bool IsSetUp() const { return m_setUp; }
    bool IsSettling() const { return m_snapping; }

    void GoToPage(int page, bool instant = false);
    void NextPage();
    void PreviousPage();
    // Makes `page` the last page (re-parenting it under the content) and lays the pages out.
    void AddPage(GameObject& page);
    // Lays the pages out again after code changed them.
    void Refresh();

    bool UseSwipeGestures() const { return m_useSwipeGestures; }
    void SetUseSwipeGestures(bool use);
    bool IsHorizontal() const { return m_horizontal; }
    Transform* Pagination() const { return m_pagination.Get(); }
    void SetPagination(Transform* pagination);
    Button* NextButton() const { return m_nextButton.Get(); }
    Button* PreviousButton() const { return m_previousButton.Get(); }
    void SetButtons(Button* previous, Button* next);
    float SwipeVelocityThreshold() const { return m_swipeVelocityThreshold; }
    void SetSwipeVelocityThreshold(float pixelsPerSecond) {
        m_swipeVelocityThreshold = pixelsPerSecond;
    }

    int AddPageCentredListener(std::function<void(int oldPage, int newPage)> listener);
    void RemovePageCentredListener(int id);
    int AddSetupFinishedListener(std::function<void()> listener);
    void RemoveSetupFinishedListener(int id);
    BoundCallList& OnPageCentredCalls() { return m_onPageCentred; }
    BoundCallList& OnSetupFinishedCalls() { return m_onSetupFinished; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnLateFrame() override;

private:
    ScrollRect* Scroll() const;
    Vector2 PageSize() const;
    int Axis() const { return m_horizontal ? 0 : 1; }
    float PositionOf(int page) const;
    void Layout();
    void SetUp();
    void Settle(int page);
    void ShowPage(int page);
    void HookButtons();
    void UnhookButtons();
    void HookPagination();
    void UnhookPagination();
    std::size_t ContentChildCount() const;

    bool m_horizontal = true;
    int m_startingPage = 0;
    // Per second: the share of the remaining way covered is 1 - e^(-speed * time).
    float m_snapSpeed = 12.0f;
    bool m_useSwipeGestures = true;
    float m_swipeVelocityThreshold = 300.0f;
    float m_swipeDistance = 0.2f;
    bool m_fitPagesToViewport = true;
    Ref<Transform> m_pagination;
    Ref<Button> m_nextButton;
    Ref<Button> m_previousButton;
    BoundCallList m_onPageCentred;
    BoundCallList m_onSetupFinished;

    CallbackList<void(int, int)> m_pageCentred;
    CallbackList<void()> m_setupFinished;
    int m_currentPage = 0;
    int m_centredPage = -1;
    int m_targetPage = 0;
    bool m_snapping = false;
    bool m_setUp = false;
    std::size_t m_laidOutChildren = 0;
    int m_dragStartPage = 0;
    Vector2 m_dragStartPosition;
    double m_dragStartTime = 0.0;
    bool m_dragging = false;
    int m_nextListener = 0;
    int m_previousListener = 0;
    Ref<Button> m_hookedNext;
    Ref<Button> m_hookedPrevious;
    std::vector<std::pair<Ref<Toggle>, int>> m_paginationListeners;

    ENGINE_FIELDS(m_horizontal, m_startingPage, m_snapSpeed, m_useSwipeGestures,
                  m_swipeVelocityThreshold, m_swipeDistance, m_fitPagesToViewport, m_pagination,
                  m_nextButton, m_previousButton, m_onPageCentred, m_onSetupFinished)
    ENGINE_METHODS(NextPage, PreviousPage, GoToPageIndex)

public:
    // GoToPage for bound call lists (a page number as the argument).
    void GoToPageIndex(int page) { GoToPage(page); }
};

} // namespace engine
