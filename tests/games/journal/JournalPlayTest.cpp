#include "tests/games/journal/JournalPlay.h"

#include <gtest/gtest.h>

namespace Pemlo::gametest::journal {
namespace {

// The journal has no win: the child opens every category and one animal's page in each, hears
// its call, watches its clip, and goes back, then leaves for the menu.
TEST(JournalPlayTest, EveryCategoryOpensAnAnimalsPageAndTheJournalReturnsToTheMenu) {
    GameSession session(EMiniGame::ANIMAL_DIARY, {.width = 640, .height = 360});
    ASSERT_TRUE(OpenJournal(session));
    session.Shot("journal_selection");
    const int categories = OuterSelection().GetContentCount();
    ASSERT_EQ(categories, 6);
    EXPECT_EQ(Manager().PendingLoads(), 0);
    for (int category = 0; category < categories; ++category) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(ShowCategory(session, category));
        session.Shot("journal_selection_" + std::to_string(category));
        ASSERT_TRUE(OpenInfo(session));
        AnimalJournalInfoTable* page = Manager().CurrentInfoTable();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->NameText()->GetText().empty());
        EXPECT_EQ(page->InfoText()->GetText().find("n//n"), std::string::npos);
        session.Shot("journal_info_" + std::to_string(category));
        ASSERT_TRUE(BackToSelection(session));
    }
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest::journal
