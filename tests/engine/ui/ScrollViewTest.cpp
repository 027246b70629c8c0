/*
 * Drives ScrollRect and ScrollSnap with simulated pointer input and checks where the content ends
 * up, which page is current and which callbacks ran. Both fixtures build their view with
 * MakeScrollView and step one frame before the test body, which then sends presses, moves and
 * releases with frames in between. Screen y grows upwards, so a finger moving up raises the
 * content's anchored y. A paged view may slide over several frames, so tests that wait for a slide
 * call Settle before they read the resting position.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// A 400 x 300 scroll view at (100, 100) (an image, so it takes drags) with an empty content.
ScrollRect* MakeScrollView(Transform& canvas, const std::string& name, RectTransform*& content) {
    // The view covers x 100 to 500 and y 100 to 400 on screen. The pointer positions in the tests
    // depend on these bounds.
    Image* view = MakeImageBox(name, canvas, {100, 100}, {400, 300});
    auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
    GameObject* contentObject =
        GameObject::Create("Content", &view->GetTransform(), TransformKind::Rect);
    content = &RectOf(*contentObject);
    scroll->SetContent(content);
    return scroll;
}

// A 400 x 300 vertical list at (100, 100) whose 900-high content starts at its top.
class ScrollViewTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before MakeCanvas runs for the next member and
    // destroyed after the other members.
    testing::Harness harness;
    GameObject* canvas = MakeCanvas("Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    void SetUp() override {
        scroll = MakeScrollView(canvas->GetTransform(), "Scroll View", content);
        // Anchored to the view's top edge, as wide as the view and 900 high. The view shows 300 of
        // that, which leaves 600 to scroll: anchored y is 0 at the top and 600 at the bottom.
        content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
        scroll->SetHorizontal(false);
        harness.Step();
    }

    // Adds a strip 100 high and as wide as the content, its upper edge `top` below the content's
    // upper edge. With `top` 0 and unscrolled content it covers screen y 300 to 400.
    Image* Item(const std::string& name, float top) {
        Image* item = MakeImageBox(name, *content, {0, 0}, {0, 0});
        RectOf(item->GetGameObject()).SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, 100});
        return item;
    }
};

TEST_F(ScrollViewTest, DragMovesTheContentAndInertiaCarriesItOn) {
    EXPECT_NE(scroll->GetComponent<RectMask2D>(), nullptr);
    Press({300, 200});
    harness.Step();
    for (int i = 1; i <= 5; ++i) {
        // Five moves of 30 take the pointer from y 200 to 350, so the content has to rise by 150.
        MoveTo({300, 200.0f + 30.0f * i});
        harness.Step();
    }
    // The move that crossed the drag threshold is part of the drag: the content follows it all.
    EXPECT_NEAR(content->AnchoredPosition().y, 150.0f, 0.01f);
    Release({300, 350});
    harness.Step();
    // Taken one frame after the release, so any further rise comes from inertia and not from the
    // pointer.
    const float released = content->AnchoredPosition().y;
    harness.Step(10);
    EXPECT_GT(content->AnchoredPosition().y, released);
    harness.StepSeconds(4.0);
    // Compared exactly: the velocity has to reach zero, not just become small.
    EXPECT_EQ(scroll->Velocity(), Vector2());
    EXPECT_LE(content->AnchoredPosition().y, 600.0f + 0.01f);
}

// Press, move to `to` in `steps` motion events, hold still for `hold` seconds, release.
void Flick(testing::Harness& harness, Vector2 from, Vector2 to, int steps, double hold) {
    Press(from);
    harness.Step();
    for (int i = 1; i <= steps; ++i) {
        // The last move lands exactly on `to`. With one step the whole distance arrives in a
        // single motion event.
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        harness.Step();
    }
    // Frames pass with the pointer down and no motion, so a long hold leaves no recent movement at
    // the release.
    harness.StepSeconds(hold);
    Release(to);
    harness.Step();
}

TEST_F(ScrollViewTest, TheContentFollowsTheWholeMoveHoweverFewMotionEvents) {
    for (int steps : {1, 2, 6}) {
        SCOPED_TRACE(std::to_string(steps) + " motion events");
        // The content is still scrolled from the previous pass, so each pass starts again from the
        // top.
        content->SetAnchoredPosition({0, 0});
        Press({300, 150});
        harness.Step();
        for (int i = 1; i <= steps; ++i) {
            MoveTo({300, 150.0f + 180.0f * static_cast<float>(i) / static_cast<float>(steps)});
            harness.Step();
        }
        EXPECT_NEAR(content->AnchoredPosition().y, 180.0f, 0.01f);
        Release({300, 330});
        // Gives the inertia of this pass time to run out before the next pass resets the position.
        harness.StepSeconds(4.0);
    }
}

TEST_F(ScrollViewTest, ElasticContentSpringsBackFromTheEdge) {
    Press({300, 300});
    harness.Step();
    MoveTo({300, 250});
    harness.Step();
    MoveTo({300, 200});
    harness.Step();
    // Pulled 100 down past the top: it follows less than the finger.
    const float pulled = content->AnchoredPosition().y;
    // Anchored y below 0 means that the content's top edge has been pulled below the view's top
    // edge.
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f);
    Release({300, 200});
    harness.StepSeconds(2.0);
    // The tolerance is wider than elsewhere because the spring only has to be close to its rest
    // position after two seconds.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, ClampedContentStopsAtTheEdge) {
    scroll->SetMovementType(MovementType::Clamped);
    // Pulls 200 down from the top, the direction in which there is nothing left to scroll.
    Drag(harness, {300, 300}, {300, 100}, 4);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    // Axis 1 is vertical, and its normalized position runs from 1 at the top to 0 at the bottom.
    // Setting 0 therefore scrolls the full 900 - 300 = 600.
    scroll->SetNormalizedPosition(0.0f, 1);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 0.01f);
}

TEST_F(ScrollViewTest, ButtonsInsideClickOnTapsButNotOnDrags) {
    Image* item = Item("Item", 0);
    Button* button = item->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    harness.Step();

    Tap(harness, {300, 350});
    EXPECT_EQ(clicks, 1);
    // Released over the button, which moved up with the content.
    Drag(harness, {300, 310}, {300, 395}, 4);
    EXPECT_EQ(clicks, 1);
    // The pointer rose by 85, which puts the button at y 385 to 485. The release at 395 is still
    // over its visible part, so only the drag can have suppressed the click.
    EXPECT_GT(content->AnchoredPosition().y, 50.0f);
    // Not pressed any more once the scroll view took the drag.
    EXPECT_FALSE(button->IsPointerDown());
}

TEST_F(ScrollViewTest, ChildWithItsOwnDragHandlersKeepsTheDrag) {
    Image* item = Item("Draggable", 0);
    auto* recorder = item->GetGameObject().AddComponent<EventRecorder>();
    // The tag is the prefix of the recorder's log entries, as in "item:begin".
    recorder->tag = "item";
    recorder->log = log;
    harness.Step();
    // Pulls down from the top. Had the scroll view taken this drag, the elastic content would have
    // gone below 0.
    Drag(harness, {300, 350}, {300, 250}, 4);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    EXPECT_NE(std::find(log->begin(), log->end(), "item:begin"), log->end());
    EXPECT_NE(std::find(log->begin(), log->end(), "item:end"), log->end());
}

TEST_F(ScrollViewTest, ViewportClipsHitsOnTheContent) {
    Image* below = Item("Below the view", 400);
    auto* recorder = below->GetGameObject().AddComponent<EventRecorder>();
    recorder->log = log;
    harness.Step();
    // The item lies at y 0 .. 100 on screen, under the view's lower edge (100).
    Tap(harness, {300, 50});
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI({300, 50}));
}

// Three 400 x 300 pages in a horizontal paged view at (100, 100).
class ScrollSnapTest : public ::testing::Test {
protected:
    testing::Harness harness;
    GameObject* canvas = MakeCanvas("Canvas");
    ScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    // The (from, to) pairs reported by the page-centred listener, in the order they arrived.
    std::vector<std::pair<int, int>> centred;
    int setups = 0;

    void SetUp() override {
        ScrollRect* scroll = MakeScrollView(canvas->GetTransform(), "Pages", content);
        for (int i = 0; i < 3; ++i) {
            // The pages start at 10 x 10, so a page of 400 x 300 later on proves that the snap
            // component resized it.
            MakeImageBox("Page " + std::to_string(i), *content, {0, 0}, {10, 10});
        }
        snap = scroll->GetGameObject().AddComponent<ScrollSnap>();
        // Both listeners are added before the first frame, so the initial set-up is counted and
        // `setups` is 1 when a test body starts.
        snap->AddPageCentredListener([this](int from, int to) { centred.emplace_back(from, to); });
        snap->AddSetupFinishedListener([this] { ++setups; });
        harness.Step();
    }

    void Settle() {
        // Gives up after 300 steps. A failed ASSERT only leaves this helper: the test is marked as
        // failed, but its body goes on.
        ASSERT_TRUE(harness.StepUntil([this] { return !snap->IsSettling(); }, 300));
    }
    float PageCentreX(int page) {
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre. A page at rest in
        // the view has its centre at 100 + 400 / 2 = 300.
        const auto corners = RectOf(content->GetChild(page)->GetGameObject()).GetWorldCorners();
        return (corners[0].x + corners[2].x) * 0.5f;
    }
    using Pairs = std::vector<std::pair<int, int>>;
};

TEST_F(ScrollSnapTest, LaysOutPagesAndReportsTheSetUp) {
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(snap->IsSetUp());
    EXPECT_EQ(snap->PageCount(), 3);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_TRUE(centred.empty());
    EXPECT_NEAR(PageCentreX(0), 300.0f, 0.01f);
    // Pages lie side by side, 400 apart: 300 + 2 * 400 = 1100.
    EXPECT_NEAR(PageCentreX(2), 1100.0f, 0.01f);
    EXPECT_EQ(RectOf(content->GetChild(1)->GetGameObject()).Size(), Vector2(400, 300));
}

TEST_F(ScrollSnapTest, GoToPageSlidesThereAndReportsOldAndNew) {
    snap->GoToPage(2);
    // The current page is the target as soon as the slide starts, before the content has arrived.
    EXPECT_EQ(snap->CurrentPage(), 2);
    Settle();
    EXPECT_NEAR(PageCentreX(2), 300.0f, 0.01f);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_EQ(centred, (Pairs{{0, 2}}));
    // Out-of-range pages are clamped: 7 becomes 2, which is already current and so reports
    // nothing, and -3 becomes 0. With `true` the report comes during the call, without a Settle.
    snap->GoToPage(7, true);
    EXPECT_EQ(snap->CurrentPage(), 2);
    snap->GoToPage(-3, true);
    EXPECT_EQ(centred, (Pairs{{0, 2}, {2, 0}}));
}

TEST_F(ScrollSnapTest, FastSwipeTurnsOnePage) {
    // A swipe to the left brings in the next page. It covers 100, a quarter of a page, in two
    // moves.
    Drag(harness, {400, 250}, {300, 250}, 2);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_EQ(centred, (Pairs{{0, 1}}));
    Drag(harness, {200, 250}, {320, 250}, 2);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 0);
}

// A child's fast flick at 30 frames a second can be a single motion event.
TEST_F(ScrollSnapTest, ASwipeTurnsThePageHoweverFewMotionEvents) {
    struct Case {
        int steps;
        double hold;
    };
    // The held cases leave no speed at the release, so the distance has to turn the page. The
    // others release straight after the last move.
    for (const Case c : {Case{1, 0.0}, Case{1, 0.5}, Case{2, 0.0}, Case{2, 0.5}, Case{8, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.steps) + " motion events, held " + std::to_string(c.hold));
        snap->GoToPage(0, true);
        Settle();
        // Going back to page 0 can itself report a pair, so the list is cleared only after that
        // has settled.
        centred.clear();
        // Covers 400, a whole page, and ends left of the view's edge at x 100. It must still turn
        // one page and not two.
        Flick(harness, {450, 250}, {50, 250}, c.steps, c.hold);
        Settle();
        EXPECT_EQ(snap->CurrentPage(), 1);
        EXPECT_EQ(centred, (Pairs{{0, 1}}));
    }
}

TEST_F(ScrollSnapTest, AButtonOnAPageClicksOnATapAndLetsASwipeTurnThePage) {
    // The position is relative to the page, so on screen the button covers x 200 to 400 and y 200
    // to 300, with its centre at (300, 250).
    Button* button = MakeImageBox("Button", *content->GetChild(0), {100, 100}, {200, 100})
                         ->GetGameObject()
                         .AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    harness.Step();
    Tap(harness, {300, 250});
    harness.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(snap->CurrentPage(), 0);
    Flick(harness, {300, 250}, {60, 250}, 1, 0.0);
    Settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FALSE(button->IsPointerDown());
}

TEST_F(ScrollSnapTest, SlowShortDragReturnsAndLongDragTurns) {
    // One unit per step is too slow for a swipe and 30 is too short to turn the page. Returning to
    // the same page reports nothing.
    Drag(harness, {400, 250}, {370, 250}, 30);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_TRUE(centred.empty());
    // Still slow at 2.5 units per step, but 150 of the 400 wide page is far enough.
    Drag(harness, {400, 250}, {250, 250}, 60);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 1);
}

TEST_F(ScrollSnapTest, SwipeGesturesOff) {
    snap->SetUseSwipeGestures(false);
    Drag(harness, {400, 250}, {200, 250}, 3);
    // A fixed number of frames, because Settle would return at once if nothing is moving. An
    // unwanted slide gets time to show.
    harness.Step(30);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_NEAR(PageCentreX(0), 300.0f, 0.01f);
    snap->SetUseSwipeGestures(true);
    // The same drag as before, so the setting alone accounts for the different result.
    Drag(harness, {400, 250}, {200, 250}, 3);
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 1);
}

TEST_F(ScrollSnapTest, DrivesNextAndPreviousButtons) {
    Button* previous = MakeImageBox("Previous", canvas->GetTransform(), {0, 500}, {80, 80})
                           ->GetGameObject()
                           .AddComponent<Button>();
    Button* next = MakeImageBox("Next", canvas->GetTransform(), {600, 500}, {80, 80})
                       ->GetGameObject()
                       .AddComponent<Button>();
    snap->SetButtons(previous, next);
    EXPECT_FALSE(previous->Interactable());
    EXPECT_TRUE(next->Interactable());
    // The second tap does not wait for the first slide to end. It counts on from the target page,
    // so two taps lead from page 0 to page 2.
    Tap(harness, {640, 540});
    Tap(harness, {640, 540});
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_FALSE(next->Interactable());
    EXPECT_TRUE(previous->Interactable());
    // On the last page the button is not interactable, so this tap must change nothing.
    Tap(harness, {640, 540});
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 2);
    Tap(harness, {40, 540});
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 1);
}

TEST_F(ScrollSnapTest, PaginationShowsAndChoosesThePage) {
    GameObject* dots = MakeBox("Pagination", canvas->GetTransform(), {100, 20}, {300, 40});
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The dots share one name, so their order under the parent decides which page each stands
        // for. The third covers x 300 to 340 and y 20 to 60 on screen, and the tap below hits its
        // centre.
        Image* dot = MakeImageBox("Dot", dots->GetTransform(), {100.0f * i, 0}, {40, 40});
        toggles.push_back(dot->GetGameObject().AddComponent<Toggle>());
    }
    snap->SetPagination(&dots->GetTransform());
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    Tap(harness, {320, 40});
    Settle();
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(ScrollSnapTest, PagesAddedAtRunTime) {
    GameObject* page = GameObject::Create("Page 3", &canvas->GetTransform(), TransformKind::Rect);
    // The page was created under the canvas. AddPage moves it under the content and finishes a new
    // set-up before it returns, with no frame in between.
    snap->AddPage(*page);
    EXPECT_EQ(snap->PageCount(), 4);
    EXPECT_EQ(setups, 2);
    snap->GoToPage(3, true);
    EXPECT_NEAR(PageCentreX(3), 300.0f, 0.01f);

    // A page put under the content by other code is picked up at the end of the frame.
    MakeBox("Page 4", *content, {0, 0}, {1, 1});
    harness.Step();
    EXPECT_EQ(setups, 3);
    EXPECT_EQ(snap->PageCount(), 5);
    // The new set-up keeps the current page, so page 4 lies one page width to its right: 300 + 400
    // = 700.
    EXPECT_EQ(snap->CurrentPage(), 3);
    EXPECT_NEAR(PageCentreX(4), 700.0f, 0.01f);
}

} // namespace
} // namespace engine::test
