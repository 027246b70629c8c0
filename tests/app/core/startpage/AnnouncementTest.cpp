/*
 * Opens the news menu the way a user does and compares its pages, indicator dots and title with
 * the new-content data behind it. A test may first write its own pages and list into the temporary
 * resources; Open() then builds the harness, loads the start page in one language and taps the
 * news button. The static helpers read the result from the live menu, so most of them need it to
 * be open. The last test leaves the menu out and questions the data object directly.
 */
#include "app/core/save/SaveData_v01.h"
#include "app/core/startpage/AnnouncementMenu.h"
#include "app/core/startpage/ButtonAnnouncement.h"
#include "app/core/startpage/SO_NewContentData.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/menus/SO_Menu.h"
#include "tests/app/core/startpage/StartPageTestKit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Pemlo::test {
namespace {

// The news menu opened from the real start page by a tap on its button.
class AnnouncementTest : public ::testing::Test {
protected:
    // A new-content list of its own in place of the built-in one.
    void UseNewContent(const std::string& fields) {
        // The argument is raw JSON placed inside "fields", so the caller supplies the commas: the
        // announcement list ends with one and Indicators() adds the last field without. It must be
        // written before Open() builds the harness.
        WriteFile(resources.Path() / "assets/SO_NewContentData.json",
                  R"({ "class": "Pemlo::SO_NewContentData", "name": "SO_NewContentData",
                       "fields": { )" +
                      fields + " } }");
    }
    // Pages named "Page 0".."Page n-1".
    void WritePages(int count) {
        for (int i = 0; i < count; ++i) {
            // The doubled braces are fmt's escape for literal ones. The menu's copies carry
            // "(Clone)" after the name, which is why the expected lists read "Page 0(Clone)".
            WriteFile(resources.Path() / fmt::format("templates/TestPage_{}.json", i),
                      fmt::format(R"({{ "object": {{ "name": "Page {}", "layer": "UI",
                        "rectTransform": {{ "sizeDelta": [100, 100] }} }} }})",
                                  i));
        }
    }
    // Lists one indicator template per page count, from 1 up to the given count. Indicators(2)
    // names templates 1 and 2 with a comma between them, so a menu of three pages would find none.
    static std::string Indicators(int count) {
        std::string list;
        for (int n = 1; n <= count; ++n) {
            list += fmt::format(R"({}"templates/AnnouncementPagination_{}.json")",
                                n > 1 ? ", " : "", n);
        }
        return R"("m_paginationPrefabs": [ )" + list + " ]";
    }
    // The language is set both in the save data and in the localization, so that the choice of
    // pages and the translated title agree. It comes before the start page is loaded, because the
    // scene must already find it.
    void Open(const std::string& language) {
        settings.Set("network.reachability", "none");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        harness->Step(2);
        SaveData_v01::GetInstance().SetGameLanguage(language);
        engine::Localization::SetCurrentLanguage(language);
        ASSERT_TRUE(harness->LoadScene("Scene_StartPage"))
            << harness->Log().Text(engine::LogLevel::Error);
        harness->StepSeconds(1.2);
        auto* button = engine::FindObjectOfType<ButtonAnnouncement>();
        ASSERT_NE(button, nullptr);
        TapOn(*harness, button->GetGameObject());
        harness->StepSeconds(0.6);
        ASSERT_NE(Menu(), nullptr) << harness->Log().Text(engine::LogLevel::Error);
    }
    // The current language is static and outlives the harness, so it goes back to English for the
    // tests that follow. A second call does no harm, which lets a test call this between its
    // cases.
    void TearDown() override {
        harness.reset();
        engine::Localization::SetCurrentLanguage("English");
    }

    // Null once the menu has been closed, which the tests use as their sign that it is gone.
    // PageNames() and Dots() use the result unchecked.
    static AnnouncementMenu* Menu() { return AnnouncementMenu::GetInstance(); }
    static std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        for (const auto& page : Menu()->pages()) {
            // A page that has been destroyed gets a placeholder instead of being skipped, so the
            // list keeps its length and the comparison shows where it was.
            names.push_back(page ? page->Name() : "(gone)");
        }
        return names;
    }
    // The indicator has one child per page; a menu without an indicator counts as 0 dots.
    static int Dots() {
        engine::GameObject* indicator = Menu()->pagination();
        return indicator ? static_cast<int>(indicator->GetTransform().ChildCount()) : 0;
    }
    // A missing title object or text gives "(no title)", which keeps it apart from a title that is
    // there but empty, as with no active announcement.
    static std::string Title() {
        auto* title = engine::FindGameObject("Title");
        auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "(no title)";
    }

    StartPageResources resources;
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(AnnouncementTest, TheBuiltInNewsReadInOrderAndTheNextButtonTurnsThePage) {
    struct Case {
        const char* language;
        std::vector<std::string> pages;
        const char* title;
    };
    // The Indonesian list lacks the Kiwi page, so the pages and the number of dots both depend on
    // the language: 3 dots against 2.
    const Case cases[] = {
        {"English",
         {"AnnouncementPage_NewGames(Clone)", "AnnouncementPage_NewVideos(Clone)",
          "AnnouncementPage_Kiwi(Clone)"},
         "What's new"},
        {"Indonesian",
         {"AnnouncementPage_NewGames(Clone)", "AnnouncementPage_NewVideos(Clone)"},
         "Yang baru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Open(c.language);
        EXPECT_EQ(PageNames(), c.pages);
        EXPECT_EQ(Dots(), static_cast<int>(c.pages.size()));
        EXPECT_EQ(Title(), c.title);
        TapOn(*harness, *engine::FindGameObject("Next"));
        harness->StepSeconds(1.0);
        auto* snap = Menu()->GetGameObject().GetComponentInChildren<engine::ScrollSnap>();
        ASSERT_NE(snap, nullptr);
        // Pages count from 0, so one press of Next leads to page 1, and the dot to be lit is the
        // child at index 1, the second one.
        EXPECT_EQ(snap->CurrentPage(), 1);
        auto* dot = Menu()
                        ->pagination()
                        ->GetTransform()
                        .GetChild(1)
                        ->GetGameObject()
                        .GetComponent<engine::Toggle>();
        EXPECT_TRUE(dot && dot->IsOn()) << "the indicator follows the page";
        TapOn(*harness, *engine::FindGameObject("Close"));
        harness->StepSeconds(1.0);
        EXPECT_EQ(Menu(), nullptr) << "closed and destroyed";
        EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
        // Called by hand so that the next language starts with a new harness; the fixture calls it
        // once more after the last case.
        TearDown();
    }
}

TEST_F(AnnouncementTest, PagesHiddenInTheSavedLanguageAreLeftOutAndTheRestStandInReverse) {
    WritePages(4);
    // Index 1 hidden in Spanish, named twice; 7 names no page; English's entry is not Spanish's.
    UseNewContent(R"("m_announcementUpdates": [
        { "name": "old", "isActive": false, "contentPrefabs": [ "templates/TestPage_0.json" ] },
        { "name": "news", "isActive": true, "titleTranslationPath": "Announcement/Title",
          "contentPrefabs": [ "templates/TestPage_0.json", "templates/TestPage_1.json",
                              "templates/TestPage_2.json", "templates/TestPage_3.json" ],
          "contentAvailabilitySettingsLanguage": [
            { "language": "English", "unavailableContents": [ 0, 2 ] },
            { "language": "Spanish", "unavailableContents": [ 1, 7, 1 ] },
            { "language": "Spanish", "unavailableContents": [ 3 ] } ] },
        { "name": "later", "isActive": true, "contentPrefabs": [ "templates/TestPage_3.json" ] } ],
      )" + Indicators(4));
    // Only the first active announcement, "news", is used, and only the first Spanish entry in it.
    // Of pages 0 to 3 that entry hides 1, which leaves 0, 2 and 3, shown in reverse as 3, 2, 0.
    // Page 3 stays although the second Spanish entry lists it.
    Open("Spanish");
    EXPECT_EQ(PageNames(),
              (std::vector<std::string>{"Page 3(Clone)", "Page 2(Clone)", "Page 0(Clone)"}));
    EXPECT_EQ(Dots(), 3);
    EXPECT_EQ(Title(), "Novedades");
    // An index beyond the last page is worth a warning but not an error, and the valid index
    // beside it still takes effect.
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "hides page 7"));
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(AnnouncementTest, WithNoActiveAnnouncementTheMenuOpensEmptyAndCloses) {
    // Records written as a bare name, with no page lists at all.
    UseNewContent(
        R"("m_announcementUpdates": [ { "name": "old" }, { "name": "older", "isActive": false } ],
      )" +
        Indicators(2));
    // The record "old" has no isActive field at all, and it must count as inactive just like the
    // one that says false.
    Open("English");
    EXPECT_TRUE(PageNames().empty());
    // The data object logs an error when asked for the indicator of 0 pages, so the error check
    // below also proves that an empty menu never asks.
    EXPECT_EQ(Menu()->pagination(), nullptr);
    EXPECT_EQ(Title(), "");
    TapOn(*harness, *engine::FindGameObject("Close"));
    harness->StepSeconds(1.0);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(AnnouncementTest, APageCountWithoutIndicatorIsLoggedAndThePagesStillShow) {
    WritePages(2);
    UseNewContent(R"("m_announcementUpdates": [ { "name": "news", "isActive": true,
        "contentPrefabs": [ "templates/TestPage_0.json", "templates/TestPage_1.json" ] } ],
      )" + Indicators(1));
    // Two pages are left but only the indicator for one page exists. The menu must then go without
    // dots and still show both pages.
    Open("English");
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Page 1(Clone)", "Page 0(Clone)"}));
    EXPECT_EQ(Menu()->pagination(), nullptr);
    EXPECT_TRUE(
        harness->Log().Contains(engine::LogLevel::Error, SO_NewContentData::kIncorrectPageCount));
}

TEST(NewContentDataTest, AnswersTheFirstActiveAnnouncementAndOneIndicatorPerPageCount) {
    StartPageResources resources;
    engine::testing::Harness harness(SmallHarness(resources, "Scene_Base"));
    auto data = SO_NewContentData::GetInstance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetCurrentActiveAnnouncement().name, "New games and videos");
    for (int pages = 1; pages <= 4; ++pages) {
        EXPECT_NE(data->GetPaginationPrefab(pages), nullptr) << pages;
    }
    // One below the range, one above it and a negative count: each must give null instead of
    // reading outside the list.
    for (int pages : {0, 5, -1}) {
        EXPECT_EQ(data->GetPaginationPrefab(pages), nullptr) << pages;
    }
    // Three errors for the three bad counts, which also shows that the four good counts before
    // them logged none.
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Error, SO_NewContentData::kIncorrectPageCount),
              3);
    EXPECT_TRUE(data->IsNewMiniGame(EMiniGame::BALANCE_BRIDGE));
    EXPECT_FALSE(data->IsNewMiniGame(EMiniGame::PUZZLE));
    EXPECT_TRUE(data->IsNewVideo(EVideoName::VIDEO_PQT_KIWI));
}

} // namespace
} // namespace Pemlo::test
