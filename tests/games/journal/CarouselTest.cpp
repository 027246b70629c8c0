// The journal's carousels on their own: layouts as tables of positions, shifts, go-tos, drags
// and the faults of a carousel without pages, of overlapping shifts and of a go-to that cannot
// wrap. Pages are plain objects of scale 1, so the slot pitch is 1 × (1 + gap).

#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalSelectionCarousel.h"
#include "app/games/clinic_journal/journal/CarouselMath.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Pemlo::AnimalJournal {
namespace {

struct XY {
    float x;
    float y;
};

class CarouselTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so the log and the objects start fresh. Drag
    // positions are read against this width of 1000: a move of 100 is a tenth of the screen.
    engine::testing::Harness harness{{.width = 1000, .height = 500}};

    // Builds a carousel of type C with its pages as children, in page order. The style, the radius
    // and the pages are all in place before SetupLayout, so the layout is made from them; a new
    // setting that affects the layout belongs above that call. The caller gets a plain pointer,
    // valid until the carousel's object is destroyed.
    template <typename C>
    C* Make(int pages, bool ring = false, bool viewOnly = true) {
        engine::GameObject* object = harness.CreateObject("Carousel");
        C* carousel = object->AddComponent<C>();
        carousel->SetViewMasterStyle(ring);
        carousel->SetForViewOnly(viewOnly);
        carousel->SetCarouselEnabled(true);
        carousel->SetViewMasterRadius(2.0f);
        for (int i = 0; i < pages; ++i) {
            harness.CreateObject("Page" + std::to_string(i), &object->GetTransform());
        }
        harness.Step();
        carousel->SetupLayout();
        return carousel;
    }

    // Takes a page number, not a slot number, and the carousel must have that page. The position
    // is local to the carousel, so the expected tables hold wherever the carousel itself stands.
    static XY At(const AnimalJournalCarouselBase& carousel, int page) {
        const engine::Vector3 p = carousel.GetPageTransform(page)->LocalPosition();
        return {p.x, p.y};
    }

    ::testing::AssertionResult NoErrors() {
        // Only entries of level Error fail the check; a warning in the log still passes. The
        // failure carries the logged text.
        if (harness.Log().Count(engine::LogLevel::Error) == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << harness.Log().Text(engine::LogLevel::Error);
    }
};

// Small against the slot pitch of 1.8, so a page one slot off cannot pass, while the last
// remainder of a movement can.
constexpr float kTol = 0.01f;

TEST_F(CarouselTest, ALineOfFivePutsPageZeroInTheMiddleSlotAndThePagesStayInTheirSlots) {
    auto* carousel = Make<AnimalJournalCarousel>(5);
    // The order lists the page in each slot from left to right: page 0 is in slot 2, the middle of
    // five. The first slot lies two pitches left of the centre, 2 × 1.8 = 3.6, and page 1 in slot
    // 3 lands at -3.6 + 3 × 1.8 = 1.8.
    EXPECT_EQ(carousel->PageOrder(), (std::vector<int>{3, 4, 0, 1, 2}));
    EXPECT_FLOAT_EQ(carousel->StartPosX(), -3.6f);
    EXPECT_EQ(carousel->GetMiddleIndex(), 0);
    // page: x of its slot (slot pitch 1.8).
    const XY expected[] = {{0.0f, 0}, {1.8f, 0}, {3.6f, 0}, {-3.6f, 0}, {-1.8f, 0}};
    // The pass with 0 frames checks the places SetupLayout gives by itself; the pass with 60
    // checks that later frames do not move them.
    for (int settle : {0, 60}) {
        harness.Step(settle);
        for (int page = 0; page < 5; ++page) {
            EXPECT_NEAR(At(*carousel, page).x, expected[page].x, kTol) << page << " " << settle;
            EXPECT_NEAR(At(*carousel, page).y, expected[page].y, kTol) << page << " " << settle;
        }
    }
}

TEST_F(CarouselTest, ARingOfFourSettlesOnItsCircleWithTheCurrentPageOnTheRight) {
    auto* carousel = Make<AnimalJournalCarousel>(4, /*ring=*/true);
    harness.Step(240);
    // Slot i stands at 90 × (i + 1) − 90 degrees on a ring of radius 2: slot 2 (page 0) at
    // 180 degrees, which is right of the centre.
    const XY expected[] = {{2.0f, 0.0f}, {0.0f, -2.0f}, {-2.0f, 0.0f}, {0.0f, 2.0f}};
    // The table follows x = -2 cos a and y = 2 sin a for slot angle a. Page 0 at 180 degrees gives
    // (2, 0), and page 1 in slot 3, at 270 degrees, gives (0, -2).
    for (int page = 0; page < 4; ++page) {
        EXPECT_NEAR(At(*carousel, page).x, expected[page].x, kTol) << page;
        EXPECT_NEAR(At(*carousel, page).y, expected[page].y, kTol) << page;
    }
    // A shift to the next page turns the ring a quarter: page 1 takes the right.
    carousel->ShiftPage(false);
    harness.Step(240);
    EXPECT_EQ(carousel->GetCurrentIndex(), 1);
    EXPECT_NEAR(At(*carousel, 1).x, 2.0f, kTol);
    EXPECT_NEAR(At(*carousel, 1).y, 0.0f, kTol);
}

TEST_F(CarouselTest, ShiftsWrapRaiseTheirNoticeAndBringThePageToTheMiddle) {
    struct Case {
        bool previous;
        int index;
        std::vector<int> order;
    };
    // A shift rotates the order by one slot. Next takes {3, 4, 0, 1, 2} to {4, 0, 1, 2, 3}, with
    // page 1 in the middle; previous gives {2, 3, 4, 0, 1}, where the index wraps from 0 to 4.
    const Case cases[] = {{false, 1, {4, 0, 1, 2, 3}}, {true, 4, {2, 3, 4, 0, 1}}};
    for (const Case& c : cases) {
        auto* carousel = Make<AnimalJournalCarousel>(5);
        int notices = 0;
        // The listener holds notices by reference, and that variable lasts for one round. The
        // carousel is therefore destroyed at the end of the round and a new one made for the next
        // case.
        carousel->ShiftEvents().AddListener([&] { ++notices; });
        carousel->ShiftPage(c.previous);
        harness.Step(90);
        EXPECT_EQ(carousel->GetCurrentIndex(), c.index);
        EXPECT_EQ(carousel->PageOrder(), c.order);
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(carousel->GetMiddleIndex(), c.index);
        EXPECT_NEAR(At(*carousel, c.index).x, 0.0f, kTol);
        engine::Destroy(&carousel->GetGameObject());
        harness.Step();
    }
}

TEST_F(CarouselTest, TwoShiftsAskedForAtOnceBothHappenAndKeepTheIndexAndOrderTogether) {
    auto* carousel = Make<AnimalJournalCarousel>(5);
    // No frame runs between the two calls, so the second request comes before the first shift can
    // have moved anything. Both must count: the index goes 0, 1, 2, and the page in the middle
    // slot has to agree with it once the queue is empty.
    carousel->ShiftPage(false);
    carousel->ShiftPage(false);
    harness.Step(120);
    EXPECT_EQ(carousel->GetCurrentIndex(), 2);
    EXPECT_EQ(carousel->GetMiddleIndex(), 2);
    EXPECT_EQ(carousel->ShiftsQueued(), 0);
    EXPECT_FALSE(carousel->InTransition());
}

TEST_F(CarouselTest, AGoToArrivesWrappingOrNotAndRefusesAPageItDoesNotHave) {
    struct Case {
        bool infinite;
        int target;
    };
    for (const Case& c : {Case{true, 3}, Case{true, 4}, Case{false, 4}, Case{false, 0}}) {
        auto* carousel = Make<AnimalJournalCarousel>(5);
        carousel->SetInfinite(c.infinite);
        // A new carousel already stands on page 0, so going there would prove nothing. It first
        // travels to page 3 and then has to come back without wrapping.
        if (c.target == 0) {
            carousel->GoToIndex(3);
            harness.Step(200);
        }
        carousel->GoToIndex(c.target);
        harness.Step(300);
        EXPECT_EQ(carousel->GetMiddleIndex(), c.target) << c.infinite << " " << c.target;
        EXPECT_EQ(carousel->GetCurrentIndex(), c.target) << c.infinite << " " << c.target;
        engine::Destroy(&carousel->GetGameObject());
        harness.Step();
    }
    auto* carousel = Make<AnimalJournalCarousel>(3);
    // Page 7 of three is ignored: the index stays at 0 and no error is logged.
    carousel->GoToIndex(7);
    harness.Step(10);
    EXPECT_EQ(carousel->GetCurrentIndex(), 0);
    EXPECT_TRUE(NoErrors());
}

TEST_F(CarouselTest, ACarouselWithoutPagesAnswersSafely) {
    auto* info = Make<AnimalJournalCarousel>(0, /*ring=*/true);
    auto* selection = Make<AnimalJournalSelectionCarousel>(0, /*ring=*/true);
    // The requests are made first and the frames run afterwards, so work left for later frames
    // meets the empty page list too.
    info->ShiftPage(false);
    info->GoToIndex(0);
    selection->ShiftPage(true);
    selection->LeverLerpTimer(30.0f, 0.5f, false);
    harness.Step(30);
    // The middle slot answers -1 for no page, while the current index keeps its starting value of
    // 0. Code that looks up a page must not take that 0 as proof that one exists.
    EXPECT_EQ(info->GetMiddleIndex(), -1);
    EXPECT_EQ(info->GetCurrentIndex(), 0);
    EXPECT_EQ(selection->GetMidOffsetIndex(2), -1);
    EXPECT_FALSE(selection->IsShifting());
    EXPECT_TRUE(NoErrors());
}

TEST_F(CarouselTest, AShortTouchDragDisplacesThePagesAndTheySettleWhenItEnds) {
    auto* carousel = Make<AnimalJournalCarousel>(3, false, /*viewOnly=*/false);
    // Leftwards: rightwards from the first page the pages hold still at the edge.
    carousel->StartDrag(500, 250);
    // The finger moves 100 of 1000 pixels, which is too little for a shift. Page 0 follows it to
    // the left while the index stays at 0, and only EndDrag lets the page return to the middle.
    for (int x = 500; x >= 400; x -= 10) {
        carousel->UpdateDrag(static_cast<float>(x), 250);
        harness.Step();
    }
    EXPECT_LT(At(*carousel, 0).x, -0.05f);
    EXPECT_EQ(carousel->GetCurrentIndex(), 0);
    carousel->EndDrag();
    harness.Step(90);
    EXPECT_NEAR(At(*carousel, 0).x, 0.0f, kTol);
}

TEST_F(CarouselTest, ALongTouchDragShiftsTheInfoCarouselOnceAndTheSelectionCarouselTwice) {
    auto* info = Make<AnimalJournalCarousel>(5, false, /*viewOnly=*/false);
    auto* selection = Make<AnimalJournalSelectionCarousel>(5, false, /*viewOnly=*/false);
    selection->SetInteractable(true);
    selection->SetPlayAtEnd(false);
    info->StartDrag(700, 250);
    selection->StartDrag(700, 250);
    // 0.6 screen widths, leftwards (towards the next pages), over 40 frames.
    for (int k = 1; k <= 40; ++k) {
        // Ends at 700 - 15 × 40 = 100. Both carousels get the same positions in the same frames,
        // so the one shift against two comes from the carousels and not from the input.
        const float x = 700.0f - 15.0f * static_cast<float>(k);
        info->UpdateDrag(x, 250);
        selection->UpdateDrag(x, 250);
        harness.Step();
    }
    info->EndDrag();
    selection->EndDrag();
    harness.Step(60);
    EXPECT_EQ(info->GetCurrentIndex(), 1);
    EXPECT_EQ(selection->GetCurrentIndex(), 2);
}

TEST_F(CarouselTest, TheArrivalSoundOfALineEndsItsShiftSoTheCarouselMovesOn) {
    auto* selection = Make<AnimalJournalSelectionCarousel>(4);
    selection->SetPlayAtEnd(true);
    selection->ShiftPage(false);
    EXPECT_TRUE(selection->IsShifting());
    harness.Step(120);
    // The shift has to be over before the next one is asked for; the index reaches 2 only if both
    // shifts were carried out.
    EXPECT_FALSE(selection->IsShifting());
    selection->ShiftPage(false);
    harness.Step(120);
    EXPECT_EQ(selection->GetCurrentIndex(), 2);
    EXPECT_FALSE(selection->IsShifting());
}

TEST_F(CarouselTest, ALineOfTwoSelectionPagesMirrorsAfterPageOneReachesSlotZero) {
    auto* selection = Make<AnimalJournalSelectionCarousel>(2);
    selection->SetPlayAtEnd(false);
    EXPECT_EQ(selection->PageOrder(), (std::vector<int>{1, 0}));
    selection->ShiftPage(false);
    harness.Step(60);
    EXPECT_EQ(selection->PageOrder(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(selection->InverseArrangement());
    // With two pages, a shift swaps them: {1, 0} became {0, 1} with the flag still off. A second
    // swap brings page 1 back to slot 0, and from there the arrangement counts as mirrored.
    selection->ShiftPage(false);
    harness.Step(60);
    EXPECT_TRUE(selection->InverseArrangement());
}

} // namespace
} // namespace Pemlo::AnimalJournal
