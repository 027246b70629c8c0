/*
 * Drives the journal by tapping its real buttons and stepping frames until the manager reports the
 * wanted state. OpenJournal comes first, because the other helpers reach the journal through the
 * manager's single instance. From the selection, ShowCategory picks a category and OpenInfo goes
 * to an animal's page; BackToSelection returns. The steps that can fail hand back an
 * AssertionResult, so a test wraps them in ASSERT_TRUE and stops with their message.
 */
#pragma once

// What the journal's tests share: the journal opened from the carousel, its screens reached by
// touch, and a look at what the child sees.

#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalClickManager.h"
#include "app/games/clinic_journal/journal/AnimalJournalInfoTable.h"
#include "app/games/clinic_journal/journal/AnimalJournalManager.h"
#include "app/games/clinic_journal/journal/AnimalJournalSelectionCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalSlider.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "tests/games/GameTestKit.h"

#include <string>

namespace Pemlo::gametest::journal {

using namespace Pemlo::AnimalJournal;

// Asks for the instance on each call, so no reference outlives a session. It must exist already.
inline AnimalJournalManager& Manager() {
    return *AnimalJournalManager::GetInstance();
}

inline engine::GameObject* Find(const std::string& name) {
    return engine::FindGameObject(name);
}

// The journal from the carousel, built and showing its selection screen.
inline ::testing::AssertionResult OpenJournal(GameSession& session) {
    if (auto r = session.EnterFromCarousel(); !r) {
        return r;
    }
    if (!session.StepUntil(
            [] {
                // The instance is tested for null here instead of going through Manager(), since
                // the first frames may come before it exists.
                auto* m = AnimalJournalManager::GetInstance();
                return m && m->IsBuilt();
            },
            2400)) {
        return ::testing::AssertionFailure() << "the journal was not built";
    }
    session.Step(20);
    return ::testing::AssertionSuccess();
}

inline AnimalJournalSelectionCarousel& OuterSelection() {
    return *Manager().GetSelectionCarousel();
}

// Each category's page in the outer carousel can carry a carousel of its own. Null means that the
// page or its carousel is absent.
inline AnimalJournalSelectionCarousel* InnerSelection(int category) {
    engine::Transform* page = OuterSelection().GetPageTransform(category);
    return page ? page->GetGameObject().GetComponent<AnimalJournalSelectionCarousel>() : nullptr;
}

// Taps the next-category arrow until the category is centred.
inline ::testing::AssertionResult ShowCategory(GameSession& session, int category) {
    engine::GameObject* next = Find("ButtonNextCategory");
    if (!next) {
        return ::testing::AssertionFailure() << "no next-category button";
    }
    // Does not tap at all if the category is already the target. The limit of twelve ends the loop
    // when the arrow leads nowhere.
    for (int tries = 0; tries < 12 && Manager().TargetCategory() != category; ++tries) {
        session.Tap(*next);
        // A timeout is not reported here; the check after the loop decides whether the category
        // was reached.
        session.StepUntil([] { return !OuterSelection().IsShifting(); }, 120);
        session.Step(10);
    }
    if (Manager().TargetCategory() != category) {
        return ::testing::AssertionFailure() << "category " << category << " was not reached";
    }
    session.Step(20);
    return ::testing::AssertionSuccess();
}

// Taps the start button and waits for the info screen.
inline ::testing::AssertionResult OpenInfo(GameSession& session) {
    session.Tap(Manager().StartButton()->GetGameObject());
    // Both conditions are needed, so that the taps that follow do not fall into the change of
    // screens.
    if (!session.StepUntil([] { return Manager().OnInfoScreen() && !Manager().InTransition(); },
                           600)) {
        return ::testing::AssertionFailure() << "the info screen did not open";
    }
    session.Step(20);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult BackToSelection(GameSession& session) {
    session.Tap(Manager().ReturnToSelectionButton()->GetGameObject());
    if (!session.StepUntil([] { return !Manager().OnInfoScreen() && !Manager().InTransition(); },
                           600)) {
        return ::testing::AssertionFailure() << "the selection did not come back";
    }
    session.Step(10);
    return ::testing::AssertionSuccess();
}

} // namespace Pemlo::gametest::journal
