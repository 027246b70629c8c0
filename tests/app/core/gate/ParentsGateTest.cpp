/*
 * Works the parents' gate through a test harness: a scene is written to a temporary folder and
 * loaded, then years are typed on the gate's own pad until it closes or refuses one. Start has to
 * come first in a test, since it builds the harness and installs two hooks, one for the parents'
 * area and one for links, whose calls land in opened and urls. The tests tell a pass from a
 * failure by those records, by the gate's display and by the counted pad events. Birth years are
 * reckoned from today's date, so the cases hold in any year.
 */
#include "app/core/gate/EMenuTabToOpen.h"
#include "app/core/gate/LinkClickHyperlink.h"
#include "app/core/gate/ParentsGateEvents.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/services/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/menus/ATweenMenu.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/app/core/kit/ScreenGrab.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace Pemlo::test {
namespace {

// Stands in for the parents' area: remembers the tab the gate opened it on.
class TestParentsArea : public Kavri::ATweenMenu<TestParentsArea> {
    // The parents' area template names this class by the same string, so the two have to change
    // together.
    ENGINE_OBJECT(TestParentsArea, Kavri::ATweenMenu<TestParentsArea>,
                  "Pemlo::test::TestParentsArea")
public:
    // NONE is both the starting value and a tab the gate may pass on, so a test that expects NONE
    // has to check opened as well.
    EMenuTabToOpen tab = EMenuTabToOpen::NONE;
};
ENGINE_REGISTER(TestParentsArea)

constexpr const char* kParentsAreaTemplate = R"({ "object": { "name": "TestParentsArea",
  "layer": "UI", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "class": "engine::Canvas", "fields": { "m_renderMode": "ScreenSpaceCamera" } },
    { "class": "engine::GraphicRaycaster" }, { "class": "engine::CanvasGroup", "id": "group" },
    { "class": "Pemlo::test::TestParentsArea" },
    { "class": "Kavri::FadeMenuTween", "fields": { "m_canvasGroup": "#group" } } ],
  "children": [ { "name": "About", "layer": "UI",
    "rectTransform": { "anchoredPosition": [0, -120], "sizeDelta": [300, 60] },
    "components": [ { "class": "engine::Text", "fields": {
        "m_text": "<link=\"about\">About us</link>", "m_fontSize": 40, "m_alignment": "MiddleCenter" } },
      { "class": "Pemlo::LinkClickHyperlink", "fields": { "m_linkID": "about",
        "m_linkURL": "https://pemloria-kids.example/about", "m_requireParentalGate": true } } ] } ] } })";

// tm_year counts from 1900, so 125 stands for 2025. The year is taken in local time.
int ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// In 2025 an age of 18 gives "2007", and an age of -1 gives "2026", a birth year still to come.
// The result has four characters, one for each slot of the display.
std::string YearForAge(int age) {
    return fmt::format("{:04}", ThisYear() - age);
}

class ParentsGateTest : public ::testing::Test {
protected:
    // Takes a JSON fragment of scene objects without a leading comma; the empty default leaves a
    // scene with just the camera. A scene that fails to load ends Start before the hooks are set.
    void Start(const std::string& objects = "") {
        for (const char* file :
             {"templates/ParentsGateMenu.json", "localization/parents_gate.json",
              "media/images/ui/button_close.png", "media/images/ui/button_back.png"}) {
            folder.Write(file, ReadFile(BuildDataFolder() / file));
        }
        // This path has to match the one listed in m_menuPrefabs of SO_Menu just below.
        folder.Write("templates/TestParentsArea.json", kParentsAreaTemplate);
        folder.Write("assets/SO_Menu.json", R"({ "class": "Kavri::SO_Menu", "name": "SO_Menu",
            "fields": { "m_menuPrefabs": [ "templates/TestParentsArea.json" ] } })");
        // Only the gate: the app's other menus need files this folder does not hold.
        folder.Write("assets/SO_AppMenus.json",
                     R"({ "class": "Pemlo::SO_AppMenus", "name": "SO_AppMenus",
            "fields": { "loadOption": "BEFORE_SCENE_LOAD",
                        "m_menuPrefabs": [ "templates/ParentsGateMenu.json" ] } })");
        // No test here looks at sounds, so no clip is asked for by name.
        WriteClipTable(folder.Path(), {});
        // The separator is added just when there are objects to follow the camera: an empty
        // argument closes the list right after it, any other gives ", " and then the fragment.
        folder.Write("scenes/Gate.json",
                     R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
                            "transform": { "position": [0, 0, -10] },
                            "components": [ { "class": "engine::Camera", "fields": {
                              "m_orthographicSize": 5, "m_depth": -1 } } ] })" +
                         std::string(objects.empty() ? "" : ", ") + objects + " ] }");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = 640; // 16:9, small enough to draw quickly
        options.height = 360;
        harness = std::make_unique<engine::testing::Harness>(options);
        ASSERT_TRUE(harness->LoadScene("Gate")) << harness->Log().Text(engine::LogLevel::Error);
        harness->Step();
        // The count goes up before the area is shown, so opened records the gate's call even if no
        // area instance comes up.
        ParentsGateMenu::SetParentsAreaOpener([this](EMenuTabToOpen tab) {
            ++opened;
            TestParentsArea::Show();
            if (TestParentsArea* area = TestParentsArea::GetInstance()) {
                area->tab = tab;
            }
        });
        // Records the address in place of opening it, and answers true for every address.
        engine::Links::SetOpener([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
        // Built last, so pad events sent while the scene was loading are not in the count.
        enables.emplace();
    }

    // Both hooks capture this fixture, so they are taken out before it goes away. The counter is
    // dropped before the harness, and resetting either one a second time does nothing, which lets
    // a test end the harness itself.
    void TearDown() override {
        ParentsGateMenu::SetParentsAreaOpener({});
        engine::Links::SetOpener({});
        enables.reset();
        harness.reset();
    }

    // Static, so that it can be handed to StepUntil as a plain function. It asks the menu list
    // loaded from the test folder, so it needs a running harness.
    static bool MenusStill() {
        return !Kavri::SO_Menu::GetInstance()->isMenuTransitionInProgress();
    }
    // Steps frames until no menu transition is running. If the wait runs out the test is marked as
    // failed, but the calling test body goes on.
    void Settle() { ASSERT_TRUE(harness->StepUntil(MenusStill)); }
    // A passed gate hides once the menus are still, and what it opens follows its destruction.
    void AfterLastDigit() {
        // The two frames before each wait give the next transition time to begin; without them
        // Settle could find the menus still and return too early. The first pair covers the gate's
        // hiding, the second the show of whatever it opens.
        harness->Step(2);
        Settle();
        harness->Step(2);
        Settle();
    }

    // Init hands over the tab while the show is still running, and Settle then waits for the show
    // to end. The returned reference is good until the gate closes; after a pass or a close, ask
    // GetInstance again.
    ParentsGateMenu& OpenGate(EMenuTabToOpen tab) {
        ParentsGateMenu::Show();
        ParentsGateMenu* gate = ParentsGateMenu::GetInstance();
        EXPECT_NE(gate, nullptr);
        gate->Init(tab);
        Settle();
        return *gate;
    }

    // Searches from the current gate on each call instead of keeping objects, because a test may
    // go through several gates. The path starts below the gate's root.
    static engine::GameObject& Part(const std::string& path) {
        ParentsGateMenu* gate = ParentsGateMenu::GetInstance();
        engine::Transform* found = gate ? gate->GetTransform().Find(path) : nullptr;
        if (!found) {
            ADD_FAILURE() << "no " << path << " in the gate";
            static engine::GameObject* none = nullptr;
            return *none;
        }
        return found->GetGameObject();
    }
    // '5' leads to "Key5" and 'x' to "KeyDelete", the object names used in the gate's template.
    static engine::GameObject& Key(char key) {
        const std::string name = key == 'x' ? "KeyDelete" : std::string("Key") + key;
        return Part("Content/Panel/Pad/" + name);
    }

    // Taps the keys as a grown-up would: digits, and 'x' for delete.
    void Type(const std::string& keys) {
        // Nothing settles after the last tap, so a test can still catch the pad in the middle of
        // its shake when this returns.
        for (char key : keys) {
            TapOn(*harness, Key(key));
        }
    }

    // The display as a string: the digit shown, or '_' where the paw mark shows.
    std::string Display() {
        std::string shown;
        for (int i = 1; i <= 4; ++i) {
            const std::string slot = fmt::format("Content/Panel/Digits/Digit{}/", i);
            const std::string text = Part(slot + "Number").GetComponent<engine::Text>()->GetText();
            const bool paw = Part(slot + "Paw").ActiveSelf();
            // Exactly one of the two must show. With a digit, empty is false and !paw is true;
            // with the paw, it is the other way round. Both together or neither makes the sides
            // equal and fails.
            EXPECT_NE(text.empty(), !paw) << "digit and paw mark together at " << i;
            shown += text.empty() ? "_" : text;
        }
        return shown;
    }

    // One key answers for the whole pad; '5' is used unless a test names another.
    bool PadEnabled(char key = '5') {
        return Key(key).GetComponent<engine::Button>()->IsInteractable();
    }

    // Members are destroyed in reverse order, so the files outlast the harness that reads them.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
    // Calls of the parents' area opener. A test that goes through several gates sets it back to 0
    // itself.
    int opened = 0;
    // Addresses handed to the link opener, in the order they came.
    std::vector<std::string> urls;
    // Optional, so that it can be made after the harness is running and dropped before the harness
    // ends.
    std::optional<EventCounter<EventParentGate_EnableNumpad>> enables;
};

// One year to type: the tab is what the gate is opened with, and a pass must hand the same tab to
// the parents' area.
struct AgeCase {
    const char* label;
    int age;
    bool passes;
    EMenuTabToOpen tab;
};

// Both bounds are inclusive. In 2025 the years 2007 and 1925 pass, while 2008, 1924 and 2026 fail.
// The cases share one harness, so each gate also has to start clean after the one before it.
TEST_F(ParentsGateTest, AgesAtTheBoundsPassAndOpenTheParentsAreaOnTheirTab) {
    const AgeCase cases[] = {
        {"youngest accepted", 18, true, EMenuTabToOpen::P_GAME},
        {"oldest accepted", 100, true, EMenuTabToOpen::P_VIDEO},
        {"one year too young", 17, false, EMenuTabToOpen::P_GAME},
        {"one year too old", 101, false, EMenuTabToOpen::NONE},
        {"born next year", -1, false, EMenuTabToOpen::NONE},
        {"a plain grown-up", 35, true, EMenuTabToOpen::NONE},
    };
    Start();
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.label);
        opened = 0;
        ParentsGateMenu& gate = OpenGate(c.tab);
        EXPECT_EQ(Display(), "____");
        const std::string year = YearForAge(c.age);
        Type(year);
        AfterLastDigit();
        harness->StepSeconds(0.3); // past the shake
        if (c.passes) {
            EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr) << "a passed gate closes";
            ASSERT_EQ(opened, 1);
            ASSERT_NE(TestParentsArea::GetInstance(), nullptr);
            EXPECT_EQ(TestParentsArea::GetInstance()->tab, c.tab);
            // Put away before the next case, because a failing case checks that no parents' area
            // exists.
            TestParentsArea::Hide();
            Settle();
        } else {
            // Compares addresses: the gate that refused the year must be the very one that was
            // opened.
            ASSERT_EQ(ParentsGateMenu::GetInstance(), &gate) << "a failed gate stays";
            // A refused "2008" leaves "200_", so one more digit is enough for a new try.
            EXPECT_EQ(Display(), year.substr(0, 3) + "_") << "only the last digit goes";
            EXPECT_TRUE(PadEnabled());
            EXPECT_EQ(opened, 0);
            // The close button leaves without opening anything.
            TapOn(*harness, Part("Content/Panel/Close"));
            Settle();
            harness->Step(2);
            EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
            EXPECT_EQ(opened, 0);
            EXPECT_EQ(TestParentsArea::GetInstance(), nullptr);
        }
    }
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

// Covers the display's edges: deleting with nothing typed, deleting more than was typed, and
// typing while the pad is switched off. The gate is then passed by correcting the last digit
// alone.
TEST_F(ParentsGateTest, DeleteOnEmptyAndAFifthDigitDuringTheShakeChangeNothing) {
    Start();
    OpenGate(EMenuTabToOpen::P_GAME);
    Type("x");
    EXPECT_EQ(Display(), "____");
    Type("19x");
    EXPECT_EQ(Display(), "1___");
    // One digit is left at this point, so the second delete meets an empty display.
    Type("xx");
    EXPECT_EQ(Display(), "____");

    // A year one past a bound fails; its neighbour, with the same first three digits, passes.
    const int upper = ThisYear() - 100;
    // In 2025 the oldest accepted year is 1925 and the one before it 1924, which share "192". In
    // 2030 they are 1930 and 1929, which do not, so the lower bound is used: 2013 fails, 2012
    // passes, and both start with "201".
    const bool upperWorks = upper % 10 != 0;
    const std::string fail = YearForAge(upperWorks ? 101 : 17);
    const std::string pass = YearForAge(upperWorks ? 100 : 18);
    ASSERT_EQ(fail.substr(0, 3), pass.substr(0, 3));
    Type(fail);
    EXPECT_FALSE(PadEnabled()) << "the pad is off while it shakes";
    // The switch-off has been heard by the time Type returns, before any further waiting.
    ASSERT_EQ(enables->count(), 1);
    EXPECT_FALSE(enables->heard[0].enable);
    Type("5"); // a fifth digit while the pad shakes
    harness->StepSeconds(0.3);
    EXPECT_EQ(Display(), fail.substr(0, 3) + "_");
    EXPECT_TRUE(PadEnabled());
    // The second event is the pad coming back on after the shake; the ignored fifth digit adds
    // none of its own.
    ASSERT_EQ(enables->count(), 2);
    EXPECT_TRUE(enables->heard[1].enable);

    // Sends the last digit alone, such as "5" of "1925", since the first three are still on the
    // display.
    Type(pass.substr(3));
    AfterLastDigit();
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(ParentsGateTest, AYearTypedDuringTheShowStillClosesTheGate) {
    Start();
    ParentsGateMenu::Show();
    // Done by hand because OpenGate would wait for the show to end, and the show has to be running
    // still.
    ParentsGateMenu::GetInstance()->Init(EMenuTabToOpen::P_GAME);
    ASSERT_FALSE(MenusStill());
    // Straight from the bus, while the show still runs (the pad would be under the finger).
    for (char digit : YearForAge(40)) {
        // The event carries the digit as a number, so '7' is sent as 7.
        Kavri::EventManager::AddEvent(EventParentGate_NumpadPressed(digit - '0'));
    }
    // Long enough for the rest of the show, the gate's hiding and the opening that follows it.
    harness->StepSeconds(1.5);
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_EQ(opened, 1);
}

// The end of the shake is still due when the gate is closed. It must not switch the pad on for a
// gate that is gone, nor leave anything behind for the next one.
TEST_F(ParentsGateTest, ClosingDuringTheShakeGivesNoPadBackAndTheNextGateStartsFresh) {
    Start();
    ParentsGateMenu& gate = OpenGate(EMenuTabToOpen::P_GAME);
    // An age of 5 is refused, which starts the shake.
    Type(YearForAge(5));
    ASSERT_EQ(enables->count(), 1);
    gate.OnBackButtonPressed(); // the back action, in the middle of the shake
    // Runs well past the 0.3 seconds the other tests allow for a shake, so a late end would show
    // up in the count.
    harness->StepSeconds(1.0);
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_EQ(enables->count(), 1) << "the shake's end ran after the gate was gone";
    EXPECT_EQ(opened, 0);

    ParentsGateMenu& again = OpenGate(EMenuTabToOpen::NONE);
    EXPECT_EQ(Display(), "____");
    EXPECT_FALSE(again.isParent());
    EXPECT_TRUE(PadEnabled());
    Type("2");
    EXPECT_EQ(Display(), "2___");
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

// The link sits in a menu that the gate covers. It has to go on listening there, or the pass would
// never reach it.
TEST_F(ParentsGateTest, AGatedLinkInsideAMenuHearsTheGateThatOpensOverIt) {
    Start();
    // Shown by the test itself and not through the opener, which is why opened is still 0 at the
    // end although the area is up.
    TestParentsArea::Show();
    Settle();
    auto* about = engine::FindGameObject("About")->GetComponent<LinkClickHyperlink>();
    TapOn(*harness, about->GetGameObject());
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    Settle();
    EXPECT_TRUE(about->isWaitingForGate()) << "the menu under the gate stays active";
    Type(YearForAge(45));
    AfterLastDigit();
    EXPECT_EQ(urls, std::vector<std::string>{"https://pemloria-kids.example/about"});
    EXPECT_EQ(opened, 0);
    EXPECT_NE(TestParentsArea::GetInstance(), nullptr);
}

// A scene canvas (joining the menu group) with the parents' button and three link texts.
constexpr const char* kLinkScene = R"({ "name": "SceneCanvas", "layer": "UI",
  "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "class": "engine::Canvas", "fields": { "m_renderMode": "ScreenSpaceCamera" } },
    { "class": "engine::CanvasScaler", "fields": { "m_uiScaleMode": "ScaleWithScreenSize",
        "m_referenceResolution": [1920, 1080], "m_matchWidthOrHeight": 1 } },
    { "class": "engine::GraphicRaycaster" }, { "class": "Kavri::MainCanvas" } ],
  "children": [
    { "name": "Parents", "layer": "UI", "rectTransform": { "anchoredPosition": [800, 400], "sizeDelta": [160, 160] },
      "components": [ { "class": "engine::Image" }, { "class": "Pemlo::ButtonParentsMenu" } ] },
    { "name": "Privacy", "layer": "UI", "rectTransform": { "anchoredPosition": [-600, 300], "sizeDelta": [500, 100] },
      "components": [ { "class": "engine::Text", "fields": { "m_text": "<link=\"privacy-page\">Privacy</link>",
          "m_fontSize": 60, "m_alignment": "MiddleCenter" } },
        { "class": "Pemlo::LinkClickHyperlink", "fields": { "m_linkID": "privacy",
          "m_linkURL": "https://pemloria-kids.example/privacy", "m_requireParentalGate": true } } ] },
    { "name": "Terms", "layer": "UI", "rectTransform": { "anchoredPosition": [-600, 100], "sizeDelta": [500, 100] },
      "components": [ { "class": "engine::Text", "fields": { "m_text": "<link=\"terms\">Terms</link>",
          "m_fontSize": 60, "m_alignment": "MiddleCenter" } },
        { "class": "Pemlo::LinkClickHyperlink", "fields": { "m_linkID": "terms",
          "m_linkURL": "https://pemloria-kids.example/terms", "m_requireParentalGate": true } } ] },
    { "name": "Help", "layer": "UI", "rectTransform": { "anchoredPosition": [-600, -100], "sizeDelta": [500, 100] },
      "components": [ { "class": "engine::Text", "fields": { "m_text": "<link=\"help\">Help</link>",
          "m_fontSize": 60, "m_alignment": "MiddleCenter" } },
        { "class": "Pemlo::LinkClickHyperlink", "fields": { "m_linkID": "help",
          "m_linkURL": "mailto:help@pemloria-kids.example" } } ] },
    { "name": "Other", "layer": "UI", "rectTransform": { "anchoredPosition": [-600, -300], "sizeDelta": [500, 100] },
      "components": [ { "class": "engine::Text", "fields": { "m_text": "<link=\"elsewhere\">Other</link>",
          "m_fontSize": 60, "m_alignment": "MiddleCenter" } },
        { "class": "Pemlo::LinkClickHyperlink", "fields": { "m_linkID": "privacy",
          "m_linkURL": "https://pemloria-kids.example/other" } } ] } ] })";

// Goes through several visits on one scene: links without a gate, a gated link passed, one given
// up, the parents' button, and an app that ends with the gate open. The address list is cleared
// between visits where it has been filled.
TEST_F(ParentsGateTest, GatedLinksOpenOnlyTheClickedAddressAfterAPass) {
    Start(kLinkScene);
    auto* privacy = engine::FindGameObject("Privacy")->GetComponent<LinkClickHyperlink>();
    auto* terms = engine::FindGameObject("Terms")->GetComponent<LinkClickHyperlink>();

    // Without the gate a link opens at once; a link whose id does not match opens nothing.
    TapOn(*harness, *engine::FindGameObject("Help"));
    // The text's link id is "elsewhere" while the component holds "privacy", so this tap must add
    // no address.
    TapOn(*harness, *engine::FindGameObject("Other"));
    EXPECT_EQ(urls, std::vector<std::string>{"mailto:help@pemloria-kids.example"});
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    urls.clear();

    // Here the text's id is "privacy-page" and the component's is "privacy", yet the gate opens,
    // so the two ids need not be equal.
    TapOn(*harness, *engine::FindGameObject("Privacy"));
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    // A gate opened for a link carries this value in place of a tab, and a pass then leaves the
    // parents' area alone.
    EXPECT_EQ(ParentsGateMenu::GetInstance()->menuTabToOpen(), EMenuTabToOpen::SEND_EVENT);
    EXPECT_TRUE(privacy->isWaitingForGate());
    // Both links live in the same scene, but just the tapped one may mark itself, or one pass
    // would open two addresses.
    EXPECT_FALSE(terms->isWaitingForGate());
    Settle();
    // Saves a picture when the variable names a folder. Two digits are typed to show digits and
    // paw marks side by side, then deleted so that the full year still fits.
    if (const char* look = std::getenv("PEMLO_LOOK_DIR")) {
        Type("19");
        EXPECT_TRUE(SaveScreen(*harness, std::filesystem::path(look) / "gate.png"));
        Type("xx");
    }
    Type(YearForAge(40));
    AfterLastDigit();
    EXPECT_EQ(urls, std::vector<std::string>{"https://pemloria-kids.example/privacy"});
    EXPECT_EQ(opened, 0) << "a gated link opens no parents' area";
    EXPECT_FALSE(privacy->isWaitingForGate());

    // Left by the close button: nothing opens and the waiting mark is cleared.
    urls.clear();
    TapOn(*harness, *engine::FindGameObject("Terms"));
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    Settle();
    EXPECT_TRUE(terms->isWaitingForGate());
    TapOn(*harness, Part("Content/Panel/Close"));
    Settle();
    // A few more frames, so that an address opened late would still be caught by the checks below.
    harness->Step(3);
    EXPECT_TRUE(urls.empty());
    EXPECT_FALSE(terms->isWaitingForGate());
    EXPECT_EQ(opened, 0);

    // The parents' button shows the gate with no target: a pass opens the default tab.
    TapOn(*harness, *engine::FindGameObject("Parents"));
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    Settle();
    Type(YearForAge(30));
    AfterLastDigit();
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(TestParentsArea::GetInstance()->tab, EMenuTabToOpen::NONE);
    EXPECT_TRUE(urls.empty());
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);

    // A gate left open for a link when the app ends goes quietly.
    TestParentsArea::Hide();
    Settle();
    TapOn(*harness, *engine::FindGameObject("Terms"));
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    // Same order as in TearDown, which then finds both already empty. The log goes with the
    // harness, so what can still be checked is the fixture's own address list.
    enables.reset();
    harness.reset();
    EXPECT_TRUE(urls.empty());
}

} // namespace
} // namespace Pemlo::test
