/*
 * Checks the parents' area as a menu: which page each gate target opens, how the title buttons
 * switch pages, and how the home page shows its about texts. The tests tap real buttons through
 * the fixture and then read the state back from the menu and its objects. The second test also
 * follows a link inside a text, with a recording opener in place of a real one, to prove that the
 * address is opened after the gate is passed and not before.
 */
#include "app/core/gate/EMenuTabToOpen.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/parents/TabHome.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Links.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/app/core/parents/ParentsAreaTestKit.h"

namespace Pemlo::test {
namespace {

class ParentsMenuTest : public ParentsAreaFixture {
protected:
    // The opener is set through a static call and the link test's lambda refers to a local list.
    // That list is gone once the test body ends, so the opener is cleared before the harness is
    // torn down.
    void TearDown() override {
        engine::Links::SetOpener({});
        ParentsAreaFixture::TearDown();
    }

    // The page shown, and every title's colour matching whether its page is the one shown.
    static std::string ShownPage() {
        ParentsMenu* menu = ParentsMenu::GetInstance();
        // Names are joined with a plus, so two pages active at once give something like
        // "PageHome+PageGames" and no active page gives an empty string. Either fails a comparison
        // with a single page name.
        std::string shown;
        for (const ParentsMenu::STabData& data : menu->tabDatas()) {
            const bool active = data.tab->GetGameObject().ActiveSelf();
            if (active) {
                shown += (shown.empty() ? "" : "+") + data.tab->GetGameObject().Name();
            }
            const engine::Color& want =
                active ? menu->selectedTabColor() : menu->deselectedTabColor();
            EXPECT_EQ(data.m_tabTitleText->GetColor(), want) << data.tab->GetGameObject().Name();
        }
        return shown;
    }
};

TEST_F(ParentsMenuTest, EachGateTargetOpensItsTabAndTheTitleButtonsSwitchPages) {
    struct Case {
        EMenuTabToOpen target;
        const char* page;
    };
    const Case cases[] = {
        {EMenuTabToOpen::NONE, "PageHome"},
        {EMenuTabToOpen::P_GAME, "PageGames"},
        {EMenuTabToOpen::P_VIDEO, "PageVideos"},
    };
    // One app run serves all three cases, so each round must close the area fully before the next
    // gate opens.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        PassGate(c.target);
        EXPECT_EQ(ShownPage(), c.page);
        // Going to the settings first makes the games tap a true switch even in the round that
        // opened on the games page.
        Tap(Part("Content/Panel/Tabs/TabSettings"));
        EXPECT_EQ(ShownPage(), "PageSettings");
        Tap(Part("Content/Panel/Tabs/TabGames"));
        EXPECT_EQ(ShownPage(), "PageGames");
        EXPECT_FALSE(GamesTab()->Rows().empty());
        Tap(Part("Content/Panel/Close"));
        Settle();
        harness->Step(2);
        EXPECT_EQ(ParentsMenu::GetInstance(), nullptr) << "closed and destroyed";
    }
    // A target whose page the menu lacks keeps the first tab.
    ParentsMenu& menu = Open(EMenuTabToOpen::SEND_EVENT);
    EXPECT_EQ(ShownPage(), "PageHome");
    // A null tab must leave the current page and its title colours as they are.
    menu.OnTabSwitch(nullptr);
    EXPECT_EQ(ShownPage(), "PageHome");
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(ParentsMenuTest, AboutTextsOpenOneAtATimeAndTheirLinkAsksTheGateFirst) {
    std::vector<std::string> opened;
    Start();
    // Records the address instead of opening it, and returns true to report success.
    engine::Links::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Open(EMenuTabToOpen::NONE);
    const std::string home = Page("PageHome/");
    // Asks for the state in the hierarchy, so a text under a hidden parent counts as hidden even
    // if its own flag is on.
    auto shown = [&](const std::string& path) { return Part(home + path).ActiveInHierarchy(); };
    Tap(Part(home + "Buttons/AboutPrivacy"));
    EXPECT_FALSE(shown("Buttons"));
    EXPECT_TRUE(shown("Back"));
    EXPECT_TRUE(shown("AboutTexts/TextPrivacy"));
    EXPECT_FALSE(shown("AboutTexts/TextUs"));
    EXPECT_EQ(Part(Page("PageHome")).GetComponent<TabHome>()->selectedTextGO.Get(),
              &Part(home + "AboutTexts/TextPrivacy"));

    // The policy's link lies behind the gate: the tap opens the gate, the pass opens the page.
    engine::GameObject& text = Part(home + "AboutTexts/TextPrivacy");
    auto* rich = text.GetComponent<engine::Text>();
    ASSERT_NE(rich, nullptr);
    const engine::Camera* camera =
        text.GetComponentInParent<engine::Canvas>()->RootCanvas()->EventCamera();
    engine::Vector2 link;
    bool found = false;
    const engine::Vector2 centre = ScreenCentre(text);
    // The link's place depends on the text layout, so a grid around the centre is probed until
    // LinkAt names the link. It reaches 200 pixels up and down in steps of 4 and 300 to each side
    // in steps of 8, at most 101 rows of 76 points.
    for (float dy = -200.0f; dy <= 200.0f && !found; dy += 4.0f) {
        for (float dx = -300.0f; dx <= 300.0f && !found; dx += 8.0f) {
            const engine::Vector2 at{centre.x + dx, centre.y + dy};
            if (rich->LinkAt(at, camera) == "privacy") {
                link = at;
                found = true;
            }
        }
    }
    ASSERT_TRUE(found) << "the policy text shows its link";
    // Taps the point that was found, since Tap takes an object and not a place within it.
    engine::Input::InjectTap(0, link);
    harness->Step(3);
    Settle();
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_TRUE(opened.empty());
    // PassGate would show and set up a gate of its own, so the year is typed here on the one the
    // link opened.
    const std::string year = std::to_string(ParentsGateMenu::CurrentYear() - 40);
    for (char digit : year) {
        Tap(ParentsGateMenu::GetInstance()
                ->GetTransform()
                .Find(std::string("Content/Panel/Pad/Key") + digit)
                ->GetGameObject());
    }
    ASSERT_TRUE(harness->StepUntil([] { return ParentsGateMenu::GetInstance() == nullptr; }));
    harness->Step(3);
    EXPECT_EQ(opened, std::vector<std::string>{"https://pemlo.org/privacy"});
    ASSERT_NE(ParentsMenu::GetInstance(), nullptr) << "the parents' area stays open under it";

    Tap(Part(home + "Back"));
    EXPECT_TRUE(shown("Buttons"));
    EXPECT_FALSE(shown("Back"));
    EXPECT_FALSE(shown("AboutTexts"));
    // The container is hidden by now, so the text's own flag is checked too: left on, it would
    // appear beside the next text opened.
    EXPECT_FALSE(Part(home + "AboutTexts/TextPrivacy").ActiveSelf());
    EXPECT_EQ(Part(Page("PageHome")).GetComponent<TabHome>()->selectedTextGO.Get(), nullptr);
    Tap(Part(home + "Buttons/AboutUs"));
    EXPECT_TRUE(shown("AboutTexts/TextUs"));
    EXPECT_FALSE(shown("AboutTexts/TextPrivacy"));
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Pemlo::test
