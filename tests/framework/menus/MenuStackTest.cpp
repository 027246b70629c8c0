/*
 * Exercises the menu stack kept by SO_Menu against a running engine harness fed with JSON files
 * from a temporary folder. A test first adjusts its menu descriptions, then calls Start, which
 * writes them out as templates, builds the harness and begins counting open and close events.
 * After that it shows and hides menus through their static calls and steps frames until
 * transitions end. Start reads the descriptions once, so a change made after it has no effect.
 * Order, visibility, input and event counts are then checked on the live menus, whose stack is
 * reached through the SO_Menu singleton.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/menus/AAnimatedMenu.h"
#include "framework/menus/AStaticMenu.h"
#include "framework/menus/ATweenMenu.h"
#include "framework/menus/ButtonHideTopMenu.h"
#include "framework/menus/MainCanvas.h"
#include "framework/menus/SO_Menu.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace Kavri::test {
namespace {

// Stringizing the name gives "Kavri::test::MenuA" for MenuA, the same class string that
// MenuTemplate writes, so the two must stay in step. OpenNow and CloseNow call Open and Close
// directly, which lets a test reach them without going through Show and Hide. The registration
// comes after the class body, so use the macro at namespace scope.
#define TEST_TWEEN_MENU(Name)                                                                      \
    class Name : public ATweenMenu<Name> {                                                         \
        ENGINE_OBJECT(Name, Kavri::ATweenMenu<Name>, "Kavri::test::" #Name)                        \
    public:                                                                                        \
        static bool OpenNow() { return Open(); }                                                   \
        static void CloseNow() { Close(); }                                                        \
    };                                                                                             \
    ENGINE_REGISTER(Name)

// Start writes a template for the first three whether or not a test describes them. Orphan is left
// out of the descriptions on purpose, so that showing it finds no prefab.
TEST_TWEEN_MENU(MenuA)
TEST_TWEEN_MENU(MenuB)
TEST_TWEEN_MENU(MenuC)
TEST_TWEEN_MENU(Orphan)

class StillMenu : public AStaticMenu<StillMenu> {
    // Start gives this class no template of its own accord; a test that shows it must add an entry
    // to docs first.
    ENGINE_OBJECT(StillMenu, Kavri::AStaticMenu<StillMenu>, "Kavri::test::StillMenu")
};
ENGINE_REGISTER(StillMenu)

class AnimMenu : public AAnimatedMenu<AnimMenu> {
    // The two methods listed below are named as strings in the clip files of the animated test, so
    // renaming one means changing those clips too.
    ENGINE_OBJECT(AnimMenu, Kavri::AAnimatedMenu<AnimMenu>, "Kavri::test::AnimMenu")
    ENGINE_METHODS(OnInTransitionFinishedEvent, OnOutTransitionFinishedEvent)
};
ENGINE_REGISTER(AnimMenu)

constexpr const char* kPanel =
    R"({ "name": "Panel", "id": "panel",
         "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
         "components": [ { "class": "engine::Image" } ] })";

// Describes one menu template. Tests fill it with designated initializers, which have to follow
// the declaration order, so reordering the fields breaks them.
struct MenuDoc {
    // When false, a closed menu stays as an inactive instance and the next Show uses it again.
    bool destroyWhenClosed = true;
    // When false, the menus below stay visible, but they still lose their raycasters while this
    // one is on top.
    bool disableMenusUnderneath = true;
    // Reaches only the "basic" tween; MenuTemplate ignores it for the other kinds.
    bool alphaTween = false;
    // Tests pick values such as 0.4 so that an untouched opacity can be told from the 0 and 1 that
    // a tween sets.
    float alpha = 1.0f;
    // "basic", "fade", "" (none) or a whole component of JSON.
    std::string tween = "basic";
};

class MenuStackTest : public ::testing::Test {
protected:
    // Replaces the whole entry for the class, so fields not given return to their defaults. Call
    // it before Start.
    void SetMenu(const std::string& className, MenuDoc doc) { docs[className] = std::move(doc); }

    // Called by each test rather than from SetUp, because the templates depend on what the test
    // has put in docs.
    void Start() {
        for (const char* name : {"MenuA", "MenuB", "MenuC"}) {
            // try_emplace leaves an entry set by the test alone and adds a default one only where
            // there is none.
            docs.try_emplace(name);
        }
        std::string list;
        // The map is walked in name order, so the prefab list is the same on each run:
        // "templates/MenuA.json", "templates/MenuB.json" and so on.
        for (const auto& [name, doc] : docs) {
            const std::string file = "templates/" + name + ".json";
            // Only the first item goes without a leading comma, which keeps the list valid inside
            // the JSON array below.
            list += (list.empty() ? "\"" : ", \"") + file + "\"";
            folder.Write(file, MenuTemplate(name, doc));
        }
        // Doubled braces come out as single ones after formatting; the lone pair takes the list
        // built above.
        folder.Write("assets/SO_Menu.json",
                     fmt::format(R"({{ "class": "Kavri::SO_Menu", "name": "SO_Menu",
                                     "fields": {{ "m_menuPrefabs": [{}] }} }})",
                                 list));
        folder.Write(
            "assets/SO_AudioClips.json",
            R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips" })");
        folder.Write("scenes/Scene_One.json", R"({ "objects": [ { "name": "Thing" } ] })");
        folder.Write("scenes/Scene_Two.json", R"({ "objects": [] })");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = 320; // 16:9, small enough to draw quickly
        options.height = 180;
        // The resource files are all on disk by now, so the harness can load any of them as it
        // starts.
        harness = std::make_unique<engine::testing::Harness>(options);
        // The counters are created after the harness, so they begin at zero here and the tests can
        // check exact totals.
        opened.emplace();
        closed.emplace();
    }

    // Undoes Start in reverse: the counters go while the harness still exists. Each reset also
    // does no harm when Start never got that far.
    void TearDown() override {
        opened.reset();
        closed.reset();
        harness.reset();
    }

    // Builds the component list as text, hands it to CanvasTemplate with the panel as child, then
    // patches the authored opacity into the result.
    static std::string MenuTemplate(const std::string& className, const MenuDoc& doc) {
        // fmt prints a bool as true or false, which is already valid JSON.
        std::string components = fmt::format(
            R"({{ "class": "Kavri::test::{}", "fields": {{ "m_menuSetting": {{
                   "destroyWhenClosed": {}, "disableMenusUnderneath": {} }} }} }})",
            className, doc.destroyWhenClosed, doc.disableMenusUnderneath);
        if (doc.tween == "basic") {
            // The references "#group" and "#panel" are resolved by id, so they depend on the ids
            // used by the canvas template and by kPanel.
            components += fmt::format(
                R"(, {{ "class": "Kavri::BasicMenuTween", "fields": {{ "m_enableAlphaTween": {},
                        "m_canvasGroup": "#group", "m_targetTransform": "#panel" }} }})",
                doc.alphaTween);
        } else if (doc.tween == "fade") {
            components +=
                R"(, { "class": "Kavri::FadeMenuTween", "fields": { "m_canvasGroup": "#group" } })";
        } else if (!doc.tween.empty()) {
            // Any other text is taken as a complete component. The comma is needed because the
            // menu's own component already stands in the list.
            components += ", " + doc.tween;
        }
        // The root's transform belongs to its canvas; the tween scales the panel inside.
        std::string text = CanvasTemplate(className, components, kPanel);
        // The canvas group's authored opacity.
        const std::string group = R"("id": "group" })";
        // The searched text has to occur in CanvasTemplate's output exactly as spelled, spaces
        // included; otherwise find yields npos and replace throws. With alpha 0.4 the component
        // ends in "fields": { "m_alpha": 0.4 } and keeps its closing brace.
        text.replace(text.find(group), group.size(),
                     fmt::format(R"("id": "group", "fields": {{ "m_alpha": {} }} }})", doc.alpha));
        return text;
    }

    // Dereferences the singleton without a check, so use it only after Start.
    SO_Menu& Menus() { return *SO_Menu::GetInstance(); }

    // Steps frames until the stack reports no transition. A failed ASSERT leaves only this helper,
    // and the calling test carries on.
    void FinishTransitions() {
        ASSERT_TRUE(harness->StepUntil([this] { return !Menus().isMenuTransitionInProgress(); }));
    }

    // The instance is checked before waiting because a refused Show leaves none, and waiting would
    // then prove nothing about this menu.
    template <typename M>
    void ShowAndFinish() {
        M::Show();
        ASSERT_NE(M::GetInstance(), nullptr);
        FinishTransitions();
    }

    // Makes no check on the instance, since it may or may not outlive the hide depending on
    // destroyWhenClosed.
    template <typename M>
    void HideAndFinish() {
        M::Hide();
        FinishTransitions();
    }

    // Child 0 is the object from kPanel, the one whose scale the basic tween changes.
    static engine::Transform& Panel(AMenuBase* menu) { return *menu->GetTransform().GetChild(0); }
    static int Order(AMenuBase* menu) { return menu->canvas()->SortingOrder(); }
    // Reads the menu's own flag and not the state inherited from its parents, because that flag is
    // what the stack switches.
    static bool Active(AMenuBase* menu) { return menu->GetGameObject().ActiveSelf(); }

    // Declared first and therefore destroyed last, so the files outlive the harness that reads
    // them.
    engine::testing::TempFolder folder;
    std::map<std::string, MenuDoc> docs;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<EventCounter<EventOnMenuOpen>> opened;
    std::optional<EventCounter<EventOnMenuClose>> closed;
};

TEST_F(MenuStackTest, GroupAndCameraAreMadeOnceAndSurviveSceneLoads) {
    Start();
    engine::Transform* group = Menus().group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGameObject().Name(), "Group_Menu");
    // Living in the persistent scene is what carries the group, its camera and the menus parented
    // to it through the load further down.
    EXPECT_TRUE(group->GetGameObject().GetScene()->IsPersistent());
    engine::Camera* camera = Menus().uiCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Name(), "UICamera");
    EXPECT_EQ(camera->GetTransform().Parent(), group);
    EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::DepthOnly);
    EXPECT_EQ(camera->CullingMask(), engine::LayerMask::GetMask({"UI"}));
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 100.0f);

    ShowAndFinish<MenuA>();
    EXPECT_EQ(MenuA::GetInstance()->GetTransform().Parent(), group);
    EXPECT_EQ(MenuA::GetInstance()->canvas()->WorldCamera(), camera);
    ASSERT_TRUE(harness->LoadScene("Scene_One"));
    harness->Step();
    EXPECT_NE(MenuA::GetInstance(), nullptr);
    // Comparing pointers shows that the same objects survived, not that equal ones were made
    // again.
    EXPECT_EQ(Menus().group(), group);
    EXPECT_EQ(Menus().uiCamera(), camera);
}

TEST_F(MenuStackTest, SortingOrdersGoTwoThreeAndThreeAgainAfterAClose) {
    Start();
    ShowAndFinish<MenuA>();
    EXPECT_EQ(Order(MenuA::GetInstance()), 2);
    ShowAndFinish<MenuB>();
    EXPECT_EQ(Order(MenuB::GetInstance()), 3);
    // Closing the second menu frees its order, so the next one opened gets 3 again instead of 4.
    HideAndFinish<MenuB>();
    EXPECT_EQ(MenuB::GetInstance(), nullptr);
    ShowAndFinish<MenuC>();
    EXPECT_EQ(Order(MenuC::GetInstance()), 3);
    EXPECT_EQ(Menus().GetTopMenu(false), MenuC::GetInstance());
}

// One row of the table below: how the middle of three menus is set and what the bottom one should
// then do.
struct UnderneathCase {
    const char* label;
    // Becomes disableMenusUnderneath of MenuB. MenuA and MenuC keep the default, true.
    bool middleDisables;
    bool bottomActiveWithTop; // while the top menu is open
    bool bottomActiveAfterClose;
};

class MenusUnderneathTest : public MenuStackTest,
                            public ::testing::WithParamInterface<UnderneathCase> {};

// Opens A, B and C in turn. If B keeps its underneath, A is still visible when C opens, so the
// walk passes B and hides A as well; closing C brings both back. If B hides its underneath, A is
// already off, the walk can stop at B, and A stays off after C closes.
TEST_P(MenusUnderneathTest, TheWalkStopsAtTheFirstMenuThatHidesItsOwnUnderneath) {
    const UnderneathCase& c = GetParam();
    SetMenu("MenuB", MenuDoc{.disableMenusUnderneath = c.middleDisables});
    Start();
    ShowAndFinish<MenuA>();
    ShowAndFinish<MenuB>();
    EXPECT_EQ(Active(MenuA::GetInstance()), !c.middleDisables);
    ShowAndFinish<MenuC>();
    EXPECT_FALSE(Active(MenuB::GetInstance()));
    EXPECT_EQ(Active(MenuA::GetInstance()), c.bottomActiveWithTop);
    // A covered menu loses its input as well as its visibility, and both have to return when C
    // closes.
    EXPECT_FALSE(MenuB::GetInstance()->graphicRaycaster()->Enabled());

    HideAndFinish<MenuC>();
    EXPECT_TRUE(Active(MenuB::GetInstance()));
    EXPECT_EQ(Active(MenuA::GetInstance()), c.bottomActiveAfterClose);
    EXPECT_TRUE(MenuB::GetInstance()->graphicRaycaster()->Enabled());
}

// Values follow the field order: label, middleDisables, then the bottom menu's state with C open
// and after C closes. The label becomes part of the test name, so keep it to letters and digits.
INSTANTIATE_TEST_SUITE_P(Walks, MenusUnderneathTest,
                         ::testing::Values(UnderneathCase{"MiddleKeepsBottomShown", false, false,
                                                          true},
                                           UnderneathCase{"MiddleHidesBottom", true, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MenuStackTest, AMenuThatKeepsItsUnderneathLeavesTheLowerMenusShown) {
    SetMenu("MenuB", MenuDoc{.disableMenusUnderneath = false});
    Start();
    ShowAndFinish<MenuA>();
    ShowAndFinish<MenuB>();
    EXPECT_TRUE(Active(MenuA::GetInstance()));
    // Visibility and input are separate: the lower menu is still drawn, but only the top one takes
    // touches.
    EXPECT_FALSE(MenuA::GetInstance()->graphicRaycaster()->Enabled());
    EXPECT_TRUE(MenuB::GetInstance()->graphicRaycaster()->Enabled());
}

TEST_F(MenuStackTest, ShowDuringAnotherTransitionDoesNothing) {
    Start();
    MenuA::Show();
    EXPECT_TRUE(Menus().isMenuTransitionInProgress());
    // Refused while MenuA is still animating: no instance is made and the stack stays at one
    // entry. The caller has to ask again once the transition is over, as the second Show does.
    MenuB::Show();
    EXPECT_EQ(MenuB::GetInstance(), nullptr);
    EXPECT_EQ(Menus().menuCount(), 1u);
    FinishTransitions();
    MenuB::Show();
    EXPECT_NE(MenuB::GetInstance(), nullptr);
}

TEST_F(MenuStackTest, ShowOfAHidingMenuDoesNotReplayItsShow) {
    Start();
    ShowAndFinish<MenuA>();
    // Valid only until the hide finishes, because this menu is destroyed on close; the last read
    // is before FinishTransitions.
    engine::Transform& target = Panel(MenuA::GetInstance());
    ASSERT_FLOAT_EQ(target.LocalScale().x, 1.0f);
    MenuA::Hide();
    MenuA::Show();
    // A replayed show would have put the scale back to 0.7 at once and reopened the menu.
    EXPECT_FLOAT_EQ(target.LocalScale().x, 1.0f);
    // One open event comes from the show and one from the hide, so a third would mean that the
    // second Show had started something.
    EXPECT_EQ(opened->count(), 2);
    FinishTransitions();
    harness->Step();
    EXPECT_EQ(MenuA::GetInstance(), nullptr);
    EXPECT_TRUE(Menus().isMenuEmpty());
    EXPECT_EQ(closed->count(), 2);
}

TEST_F(MenuStackTest, HideWithoutAnInstanceDoesNothing) {
    Start();
    MenuA::Hide();
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_EQ(opened->count(), 0);
    EXPECT_EQ(closed->count(), 0);
}

// An open event marks the start of a transition and a close event its end, for showing and hiding
// alike. Opened and closed therefore go 1/0, 1/1, 2/1 and 2/2.
TEST_F(MenuStackTest, OpenAndCloseEventsMarkTheStartAndEndOfShowAndHide) {
    Start();
    MenuA::Show();
    EXPECT_EQ(opened->count(), 1);
    EXPECT_EQ(closed->count(), 0);
    // A quarter of a second must still fall inside the basic tween's show; a shorter tween would
    // make the next check fail.
    harness->StepSeconds(0.25);
    EXPECT_EQ(closed->count(), 0);
    FinishTransitions();
    EXPECT_EQ(closed->count(), 1);

    MenuA::Hide();
    EXPECT_EQ(opened->count(), 2);
    EXPECT_EQ(closed->count(), 1);
    FinishTransitions();
    EXPECT_EQ(opened->count(), 2);
    EXPECT_EQ(closed->count(), 2);
}

TEST_F(MenuStackTest, AKeptMenuIsReusedWithItsRaycastersOnAgain) {
    SetMenu("MenuA", MenuDoc{.destroyWhenClosed = false});
    Start();
    ShowAndFinish<MenuA>();
    // The Ref turns false if the object is destroyed, so it can tell a kept menu from a new one.
    engine::Ref<MenuA> first(MenuA::GetInstance());
    HideAndFinish<MenuA>();
    ASSERT_TRUE(first);
    EXPECT_EQ(MenuA::GetInstance(), first.Get());
    EXPECT_FALSE(Active(first.Get()));
    EXPECT_FALSE(first->graphicRaycaster()->Enabled());
    EXPECT_TRUE(Menus().isMenuEmpty());

    ShowAndFinish<MenuA>();
    EXPECT_EQ(MenuA::GetInstance(), first.Get());
    EXPECT_TRUE(Active(first.Get()));
    EXPECT_TRUE(first->graphicRaycaster()->Enabled());
    // A second instance beside the kept one would make this 3.
    EXPECT_EQ(first->GetGameObject().Parent()->ChildCount(), 2u); // the camera and this menu
}

// MenuA scales from 0.7 to 1 and its opacity stays at the authored 0.4. MenuB also tweens alpha,
// so its 0.4 is replaced by 0 at the start and 1 at the end. MenuB is kept after closing so that
// its final values can still be read.
TEST_F(MenuStackTest, ATweenWithoutAlphaKeepsTheOpacityWhileScalingUp) {
    SetMenu("MenuA", MenuDoc{.alphaTween = false, .alpha = 0.4f});
    SetMenu("MenuB", MenuDoc{.destroyWhenClosed = false, .alphaTween = true, .alpha = 0.4f});
    Start();
    MenuA::Show();
    auto* group = MenuA::GetInstance()->GetComponent<engine::CanvasGroup>();
    engine::Transform& target = Panel(MenuA::GetInstance());
    EXPECT_FLOAT_EQ(target.LocalScale().x, 0.7f);
    // Three frames are enough to leave the starting scale without reaching the final one.
    harness->Step(3);
    EXPECT_GT(target.LocalScale().x, 0.7f);
    EXPECT_LT(target.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.4f);
    FinishTransitions();
    EXPECT_FLOAT_EQ(target.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.4f);

    MenuB::Show();
    auto* fading = MenuB::GetInstance()->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(fading->Alpha(), 0.0f);
    FinishTransitions();
    EXPECT_FLOAT_EQ(fading->Alpha(), 1.0f);
    MenuB::Hide();
    FinishTransitions();
    EXPECT_FLOAT_EQ(fading->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Panel(MenuB::GetInstance()).LocalScale().x, 0.7f);
}

TEST_F(MenuStackTest, AFadeTweenShowsAndHidesByOpacity) {
    // The authored 0.5 must not show through: the fade sets 0 as soon as Show is called and ends
    // at 1.
    SetMenu("MenuA", MenuDoc{.destroyWhenClosed = false, .alpha = 0.5f, .tween = "fade"});
    Start();
    MenuA::Show();
    auto* group = MenuA::GetInstance()->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    FinishTransitions();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    MenuA::Hide();
    FinishTransitions();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(Active(MenuA::GetInstance()));
}

TEST_F(MenuStackTest, ATweenMenuWithoutATweenStillEndsItsTransitions) {
    SetMenu("MenuA", MenuDoc{.tween = ""});
    Start();
    MenuA::Show();
    // No frame is stepped between Show and this check, so the transition has to end inside the
    // call. If it stayed open, later calls to Show would be refused.
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "has no menu tween"));
    MenuA::Hide();
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_TRUE(Menus().isMenuEmpty());
}

TEST_F(MenuStackTest, AMissingTemplateRaisesItsErrorAndOpensNothing) {
    Start();
    try {
        // The error is thrown before anything is pushed, flagged or announced, which the checks
        // after the catch confirm.
        Orphan::Show();
        FAIL() << "expected a missing-reference error";
    } catch (const engine::MissingReferenceError& error) {
        EXPECT_STREQ(error.what(), "Kavri::test::Orphan : Prefab not found");
    }
    EXPECT_TRUE(Menus().isMenuEmpty());
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_EQ(opened->count(), 0);
}

TEST_F(MenuStackTest, ClosingWhatIsNotOnTopIsRefusedWithItsError) {
    Start();
    // Goes straight to Close, because Hide without an instance is silent and would not log this
    // error.
    MenuA::CloseNow();
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error,
                                        "Trying to close menu MenuA but Instance is null"));
    ShowAndFinish<MenuA>();
    ShowAndFinish<MenuB>();
    // MenuB is on top, so closing MenuA is refused and both entries stay.
    Menus().CloseMenu(*MenuA::GetInstance());
    EXPECT_TRUE(harness->Log().Contains(
        engine::LogLevel::Error,
        "Kavri::test::MenuA cannot be closed because it is not on top of the stack"));
    EXPECT_EQ(Menus().menuCount(), 2u);
    // Each call pops one menu with no transition to wait for, but the instances are only checked
    // after a step, once their destruction has gone through.
    Menus().InstantCloseTopMenu();
    Menus().InstantCloseTopMenu();
    EXPECT_TRUE(Menus().isMenuEmpty());
    harness->Step();
    EXPECT_EQ(MenuA::GetInstance(), nullptr);
    EXPECT_EQ(Menus().GetTopMenu(true), nullptr);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "Menu Stack is empty"));
}

TEST_F(MenuStackTest, OpeningTheTopMenuAgainBringsItForward) {
    Start();
    ShowAndFinish<MenuA>();
    // Uses the existing entry again: the count stays at 1 while the sorting order rises from 2 to
    // 4.
    ASSERT_TRUE(MenuA::OpenNow());
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Re-adjusting..."));
    EXPECT_EQ(Menus().menuCount(), 1u);
    EXPECT_EQ(Order(MenuA::GetInstance()), 4);
    EXPECT_TRUE(Active(MenuA::GetInstance()));
    EXPECT_TRUE(MenuA::GetInstance()->graphicRaycaster()->Enabled());
}

TEST_F(MenuStackTest, AMenuDestroyedDuringItsShowDoesNotLockTheStack) {
    Start();
    MenuA::Show();
    // Removes the menu in the middle of its tween, so the tween can no longer end the transition.
    // The stack must release it and still raise the close event, or the Show of MenuB would be
    // refused.
    Menus().InstantCloseTopMenu();
    harness->Step();
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_EQ(closed->count(), 1);
    MenuB::Show();
    EXPECT_NE(MenuB::GetInstance(), nullptr);
}

TEST_F(MenuStackTest, HideTopMenuHidesTheTopThroughItsKind) {
    Start();
    Menus().HideTopMenu(); // empty: nothing
    ShowAndFinish<MenuA>();
    ShowAndFinish<MenuB>();
    Menus().HideTopMenu();
    FinishTransitions();
    harness->Step();
    EXPECT_EQ(MenuB::GetInstance(), nullptr);
    EXPECT_EQ(Menus().GetTopMenu(false), MenuA::GetInstance());
    // There is no FinishTransitions here: after the back button a single step is enough for the
    // instance to be gone.
    MenuA::GetInstance()->OnBackButtonPressed();
    harness->Step();
    EXPECT_EQ(MenuA::GetInstance(), nullptr);
}

TEST_F(MenuStackTest, ButtonHideTopMenuHidesWhateverIsOnTop) {
    Start();
    ShowAndFinish<MenuA>();
    ShowAndFinish<MenuB>();
    engine::GameObject* object =
        engine::GameObject::Create("Close", nullptr, engine::TransformKind::Rect);
    auto* close = object->AddComponent<ButtonHideTopMenu>();
    // Only ButtonHideTopMenu was added to the object, so the button it exposes comes from that
    // component.
    close->button()->Press();
    EXPECT_TRUE(Menus().isMenuTransitionInProgress());
    FinishTransitions();
    EXPECT_EQ(MenuB::GetInstance(), nullptr);
    EXPECT_EQ(Menus().GetTopMenu(false), MenuA::GetInstance());
}

TEST_F(MenuStackTest, AStaticMenuOpensAndClosesWithoutAnimation) {
    // An empty tween leaves the menu's own component alone in the list, and the entry itself puts
    // the template among the prefabs.
    docs["StillMenu"] = MenuDoc{.tween = ""};
    Start();
    StillMenu::Show();
    ASSERT_NE(StillMenu::GetInstance(), nullptr);
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_EQ(opened->count(), 1);
    // Both events have been raised by the time Show returns, since there is no animation between
    // them.
    EXPECT_EQ(closed->count(), 1);
    StillMenu::Hide();
    EXPECT_TRUE(Menus().isMenuEmpty());
    EXPECT_FALSE(Menus().isMenuTransitionInProgress());
    EXPECT_EQ(opened->count(), 2);
    EXPECT_EQ(closed->count(), 2);
    harness->Step();
    EXPECT_EQ(StillMenu::GetInstance(), nullptr);
}

TEST_F(MenuStackTest, AnAnimatedMenuEndsItsTransitionsFromItsClipEvents) {
    // The event sits at 0.3, the full length of the clip, so the transition ends when the clip
    // does. The hide clip works the same way.
    folder.Write(
        "anims/show.clip.json",
        R"({ "length": 0.3, "events": [ { "time": 0.3, "method": "OnInTransitionFinishedEvent" } ] })");
    folder.Write(
        "anims/hide.clip.json",
        R"({ "length": 0.3, "events": [ { "time": 0.3, "method": "OnOutTransitionFinishedEvent" } ] })");
    // Setting the Show parameter leads from Idle to Shown, and clearing it leads on to Hiding.
    // Each of those two states plays the clip whose event ends the matching transition.
    folder.Write("anims/menu.controller.json", R"({
      "parameters": [ { "name": "Show", "type": "bool" } ],
      "states": [
        { "name": "Idle", "transitions": [ { "to": "Shown", "conditions": [ { "parameter": "Show" } ] } ] },
        { "name": "Shown", "clip": "anims/show.clip.json",
          "transitions": [ { "to": "Hiding", "conditions": [ { "parameter": "Show", "mode": "false" } ] } ] },
        { "name": "Hiding", "clip": "anims/hide.clip.json" } ] })");
    // The tween text is neither empty nor a known keyword, so MenuTemplate adds it as a whole
    // component, here the animator.
    docs["AnimMenu"] = MenuDoc{
        .tween =
            R"({ "class": "engine::Animator", "fields": { "m_controller": "anims/menu.controller.json" } })"};
    Start();
    AnimMenu::Show();
    ASSERT_NE(AnimMenu::GetInstance(), nullptr);
    ASSERT_NE(AnimMenu::ANIMATOR(), nullptr);
    EXPECT_TRUE(Menus().isMenuTransitionInProgress());
    FinishTransitions();
    EXPECT_TRUE(AnimMenu::ANIMATOR()->GetBool("Show"));
    AnimMenu::Hide();
    EXPECT_TRUE(Menus().isMenuTransitionInProgress());
    FinishTransitions();
    harness->Step();
    EXPECT_EQ(AnimMenu::GetInstance(), nullptr);
    EXPECT_TRUE(Menus().isMenuEmpty());
}

class MainCanvasTest : public MenuStackTest {
protected:
    // The canvas and raycaster are added before MainCanvas, and one frame runs before the test
    // looks at it. Returning a Ref lets the caller notice when the object is destroyed.
    engine::Ref<MainCanvas> MakeMainCanvas() {
        engine::GameObject* object =
            engine::GameObject::Create("Main Canvas", nullptr, engine::TransformKind::Rect);
        object->AddComponent<engine::Canvas>()->SetRenderMode(
            engine::RenderMode::ScreenSpaceCamera);
        object->AddComponent<engine::GraphicRaycaster>();
        engine::Ref<MainCanvas> canvas(object->AddComponent<MainCanvas>());
        harness->Step();
        return canvas;
    }
};

TEST_F(MainCanvasTest, JoinsTheGroupAndTakesNoTouchesWhileMenusAreOpen) {
    Start();
    ASSERT_TRUE(harness->LoadScene("Scene_One"));
    engine::Ref<MainCanvas> canvas = MakeMainCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->GetTransform().Parent(), Menus().group());
    EXPECT_EQ(canvas->canvas()->WorldCamera(), Menus().uiCamera());
    engine::GraphicRaycaster* raycaster = canvas->graphicRaycaster();
    EXPECT_TRUE(raycaster->Enabled());

    // Input goes off at the start of the first show and comes back only when the last menu has
    // finished hiding. Closing MenuB alone changes nothing, because MenuA is still open.
    MenuA::Show();
    EXPECT_FALSE(raycaster->Enabled());
    FinishTransitions();
    EXPECT_FALSE(raycaster->Enabled());
    ShowAndFinish<MenuB>();
    HideAndFinish<MenuB>();
    EXPECT_FALSE(raycaster->Enabled());
    MenuA::Hide();
    EXPECT_FALSE(raycaster->Enabled());
    FinishTransitions();
    EXPECT_TRUE(raycaster->Enabled());
}

TEST_F(MainCanvasTest, GoesAwayWithTheNextSceneUnload) {
    Start();
    ASSERT_TRUE(harness->LoadScene("Scene_One"));
    engine::Ref<MainCanvas> canvas = MakeMainCanvas();
    ASSERT_TRUE(canvas);
    // The main canvas hangs under the menu group, which outlives scenes, yet it must go when its
    // own scene does.
    ASSERT_TRUE(harness->LoadScene("Scene_Two"));
    harness->Step();
    EXPECT_FALSE(canvas);
}

} // namespace
} // namespace Kavri::test
