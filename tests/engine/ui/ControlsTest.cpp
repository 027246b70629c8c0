/*
 * Tests buttons, toggle groups, sliders and dropdowns through simulated touches. The base fixture
 * holds a harness that runs frames and a canvas, and the derived fixtures build a control with its
 * parts below that canvas. A test touches a point, lets frames run, and then compares the
 * control's state, its visuals and the listener calls gathered in a vector. Boxes are placed by
 * corner and size, so expected values follow from simple arithmetic on the touched point.
 */
#include "UiTestSupport.h"

#include "engine/core/BoundCallList.h"
#include "engine/core/Destroy.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// A target for calls stored as data. The button test names the method as the text "Add", so it is
// listed in ENGINE_METHODS.
class UiCounter : public Component {
    ENGINE_OBJECT(UiCounter, Component, "engine::test::UiCounter")
public:
    int total = 0;
    void Add(int amount) { total += amount; }
    ENGINE_METHODS(Add)
};

// Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the pivot is.
Vector2 CentreOf(GameObject& object) {
    const auto corners = RectOf(object).GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

class Controls : public ::testing::Test {
protected:
    testing::Harness harness;
    // Declared after the harness on purpose: members are initialised in order, so the harness is
    // up before the canvas is made.
    GameObject* canvas = MakeCanvas("Canvas");
};

TEST_F(Controls, ButtonRunsDataCallsThenListenersOnlyWhileInteractable) {
    Image* image = MakeImageBox("Button", canvas->GetTransform(), {100, 100}, {200, 80});
    Button* button = image->GetGameObject().AddComponent<Button>();
    auto* counter = harness.CreateObject("Counter")->AddComponent<UiCounter>();
    button->OnClick().AddCall({Ref<Object>(counter), "Add", MethodArg{3}});
    std::vector<int> order;
    // Stores the total at the moment the listener runs. A 3 proves that the data call came first;
    // with the order reversed it would be 0.
    button->OnClick().AddListener([&] { order.push_back(counter->total); });
    harness.Step();

    Tap(harness, {150, 120});
    EXPECT_EQ(counter->total, 3);
    EXPECT_EQ(order, std::vector<int>{3});

    button->SetInteractable(false);
    Tap(harness, {150, 120});
    EXPECT_EQ(counter->total, 3);

    button->SetInteractable(true);
    // The group sits on the canvas, an ancestor of the button, and has to block it although the
    // button's own flag is on again.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(harness, {150, 120});
    EXPECT_EQ(counter->total, 3);
    harness.Step();
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    group->SetInteractable(true);
    Tap(harness, {150, 120});
    // Two of the four taps were refused, so the total is 3 + 3. A refused tap that was merely
    // delayed would show up here.
    EXPECT_EQ(counter->total, 6);
}

TEST_F(Controls, ColorTintFollowsTheState) {
    Image* image = MakeImageBox("Button", canvas->GetTransform(), {100, 100}, {200, 80});
    Button* button = image->GetGameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    // With no fade the tint reaches its target at once, so the checks need not wait out a
    // transition.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    harness.Step();
    EXPECT_EQ(image->TransitionColor(), Color::White());

    Press({150, 120});
    harness.Step();
    EXPECT_EQ(image->TransitionColor(), colors.pressedColor);
    Release({150, 120});
    harness.Step();
    EXPECT_EQ(image->TransitionColor(), colors.normalColor);

    button->SetInteractable(false);
    // No frame runs after the button is disabled, so the new tint has to be applied within
    // SetInteractable.
    EXPECT_EQ(image->TransitionColor(), colors.disabledColor);
    // The authored colour is untouched, so tweens of it keep working.
    EXPECT_EQ(image->GetColor(), Color::White());
}

TEST_F(Controls, SpriteSwapShowsThePressedSprite) {
    auto texture = Texture2D::Create(4, 4);
    auto normal = Sprite::Create(texture);
    auto pressed = Sprite::Create(texture);
    Image* image = MakeImageBox("Button", canvas->GetTransform(), {100, 100}, {200, 80});
    image->SetSprite(normal);
    Button* button = image->GetGameObject().AddComponent<Button>();
    button->SetTransition(Transition::SpriteSwap);
    SpriteState state;
    state.pressedSprite = pressed;
    button->SetSpriteState(state);
    harness.Step();

    Press({150, 120});
    harness.Step();
    EXPECT_EQ(image->ActiveSprite(), pressed);
    // The swap only covers the assigned sprite and does not replace it, which is how the release
    // below can return to it.
    EXPECT_EQ(image->GetSprite(), normal);
    Release({150, 120});
    harness.Step();
    EXPECT_EQ(image->ActiveSprite(), normal);
}

class ToggleGroupTest : public Controls {
protected:
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<Image*> checks;
    std::vector<std::string> changes;

    // Builds three toggles in a row. The second argument is the index of the one that starts on,
    // and -1 matches none of them.
    void Build(bool allowSwitchOff, int initiallyOn) {
        group = canvas->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            Image* box = MakeImageBox("Toggle" + std::to_string(i), canvas->GetTransform(),
                                      {100.0f + 100.0f * i, 100}, {80, 80});
            Image* check = MakeImageBox("Check", box->GetTransform(), {0, 0}, {20, 20});
            Toggle* toggle = box->GetGameObject().AddComponent<Toggle>();
            // Set without notifying and before the toggle joins the group, so the group meets each
            // toggle with its starting state already in place.
            toggle->SetIsOnWithoutNotify(i == initiallyOn);
            toggle->SetCheckGraphic(check);
            toggle->SetGroup(group);
            toggle->AddValueChangedListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
            checks.push_back(check);
        }
        harness.Step();
    }
    // The centre of a box 80 wide that starts at 100 + 100 * i: for toggle 2 that is 300 + 40 =
    // 340.
    Vector2 At(int i) const { return {140.0f + 100.0f * i, 140}; }
};

TEST_F(ToggleGroupTest, OneOnAtATime) {
    Build(false, 1);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
    EXPECT_EQ(checks[1]->ControlAlpha(), 1.0f);
    EXPECT_EQ(checks[0]->ControlAlpha(), 0.0f);

    Tap(harness, At(2));
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    // The toggle going off is reported before the one going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"1-", "2+"}));
    EXPECT_EQ(checks[1]->ControlAlpha(), 0.0f);

    // The last one on cannot be switched off.
    changes.clear();
    Tap(harness, At(2));
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(changes.empty());

    // A silent set still keeps the rule of one at a time: toggle 2 goes off as toggle 0 goes on,
    // and neither tells its listeners.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]});
}

TEST_F(ToggleGroupTest, FirstGoesOnWhenNoneIsAndSwitchOffIsNotAllowed) {
    Build(false, -1);
    // Build(false, -1) starts all three off, which this group does not permit, so it has to turn
    // the first one on by itself by the end of the first frame.
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
}

TEST_F(ToggleGroupTest, SwitchOffAllowed) {
    Build(true, 0);
    // The same tap on the only active toggle that a stricter group ignores; here it leaves none
    // on.
    Tap(harness, At(0));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"0-"});
}

class SliderTest : public Controls {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;

    // The track runs from x = 100 to x = 300 and the range from 0 to 10, so a touch at x gives (x
    // - 100) / 20. The slider tests below take their numbers from this.
    void SetUp() override {
        Image* track = MakeImageBox("Slider", canvas->GetTransform(), {100, 100}, {200, 20});
        GameObject* fillArea = MakeBox("Fill Area", track->GetTransform(), {0, 0}, {0, 0});
        // Anchors from corner to corner with no extra size make the area cover the whole track. A
        // margin here, or in the slide area below, would change the arithmetic.
        RectOf(*fillArea).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image* fillImage = MakeImageBox("Fill", fillArea->GetTransform(), {0, 0}, {0, 0});
        // With no size of its own the fill is exactly as wide as its anchors, which the slider
        // moves.
        RectOf(fillImage->GetGameObject()).SetSizeDelta({0, 0});
        GameObject* slideArea = MakeBox("Handle Slide Area", track->GetTransform(), {0, 0}, {0, 0});
        RectOf(*slideArea).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image* handleImage = MakeImageBox("Handle", slideArea->GetTransform(), {0, 0}, {20, 20});
        // A centred pivot without offset puts the middle of the handle on its anchor, so the
        // handle's centre marks the value.
        RectOf(handleImage->GetGameObject()).SetPivot({0.5f, 0.5f});
        RectOf(handleImage->GetGameObject()).SetAnchoredPosition({0, 0});
        slider = track->GetGameObject().AddComponent<Slider>();
        fill = &RectOf(fillImage->GetGameObject());
        handle = &RectOf(handleImage->GetGameObject());
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetMaxValue(10);
        // Added after the range is set, so that change is not recorded.
        slider->AddValueChangedListener([this](float v) { values.push_back(v); });
        harness.Step();
    }
};

// The three positions 150, 200 and 250 give 2.5, 5 and 7.5. The changes in y must have no effect,
// and the release at the last position must not report a fourth value.
TEST_F(SliderTest, PressAndDragSetTheValue) {
    Press({150, 110});
    harness.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    MoveTo({200, 115});
    harness.Step();
    MoveTo({250, 112});
    harness.Step();
    Release({250, 112});
    harness.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    // The value as a share of the range, 7.5 / 10, is where the fill ends and the handle sits.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.75f);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f}));

    // Beyond the track the value stops at the ends.
    Drag(harness, {250, 110}, {900, 110}, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

TEST_F(SliderTest, PressOnTheHandleKeepsTheGrip) {
    slider->SetValueWithoutNotify(5);
    harness.Step();
    // At value 5 the handle is centred on x = 200 and reaches from 190 to 210, so this press lands
    // on it, 6 to the right of its centre. Jumping to the touch would give 5.3; the value has to
    // stay at 5.
    Press({206, 110});
    harness.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    MoveTo({226, 110});
    harness.Step();
    Release({226, 110});
    harness.Step();
    // The offset of 6 is kept during the drag: 226 - 6 = 220, and (220 - 100) / 20 = 6.
    EXPECT_FLOAT_EQ(slider->Value(), 6.0f);
}

TEST_F(SliderTest, WholeNumbersAndSilentSets) {
    slider->SetWholeNumbers(true);
    // Leaves only the changes made below to be compared at the end.
    values.clear();
    // (157 - 100) / 20 = 2.85, which rounds to 3.
    Tap(harness, {157, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValueWithoutNotify(8.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
    // Not a number becomes 0, the low end of the range. As a plain SetValue it notifies, so the
    // list ends with 0 while the silent 8 is absent.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 0.0f}));
}

// Pointer events must reach every handler on the object: the recorder notes both, and the slider
// still takes its value from the same tap.
TEST_F(SliderTest, OtherHandlersOnTheSliderSeePointerDownAndUp) {
    auto* recorder = slider->GetGameObject().AddComponent<EventRecorder>();
    recorder->tag = "slider";
    Tap(harness, {150, 110});
    const auto& log = *recorder->log;
    EXPECT_NE(std::find(log.begin(), log.end(), "slider:down"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "slider:up"), log.end());
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
}

class DropdownTest : public Controls {
protected:
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> values;

    // Builds the control and a template beneath it, nested as Template, Content, Item and Item
    // Label. The item lookup below finds the content by its name, so "Content" must stay as it is.
    void SetUp() override {
        Image* box = MakeImageBox("Dropdown", canvas->GetTransform(), {100, 500}, {200, 40});
        dropdown = box->GetGameObject().AddComponent<Dropdown>();
        GameObject* captionObject = MakeBox("Label", box->GetTransform(), {0, 0}, {200, 40});
        caption = captionObject->AddComponent<Text>();
        // The list below the control: 200 x 120 holding a content with one 30-high item.
        Image* templ = MakeImageBox("Template", box->GetTransform(), {0, -120}, {200, 120});
        GameObject* content = MakeBox("Content", templ->GetTransform(), {0, 0}, {0, 0});
        // Hangs from the top edge at full width and is one item high. Opening with three options
        // has to grow it to 3 * 30 = 90.
        RectOf(*content).SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30});
        Image* item = MakeImageBox("Item", content->GetTransform(), {0, 0}, {0, 0});
        RectOf(item->GetGameObject()).SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30});
        item->GetGameObject().AddComponent<Toggle>();
        GameObject* itemLabel = MakeBox("Item Label", item->GetTransform(), {0, 0}, {200, 30});
        Text* itemText = itemLabel->AddComponent<Text>();
        dropdown->SetTemplate(&RectOf(templ->GetGameObject()));
        dropdown->SetCaptionText(caption);
        dropdown->SetItemText(itemText);
        // The template itself stays hidden, yet the list that opens has to be active.
        templ->GetGameObject().SetActive(false);
        dropdown->AddOptions({"Red", "Green", "Blue"});
        // Added after the options, so a change caused by filling them in would not be recorded.
        dropdown->AddValueChangedListener([this](int v) { values.push_back(v); });
        harness.Step();
    }

    // Finds an item of the open list by its index. It returns null when the list is closed, has no
    // content or lacks that item. The result is good only while the list is open, since closing
    // destroys the items.
    GameObject* Item(int index) {
        GameObject* list = dropdown->List();
        if (!list) {
            return nullptr;
        }
        Transform* content = list->GetTransform().Find("Content");
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
            GameObject& child = content->GetChild(i)->GetGameObject();
            // The colon ends the number, so a search for item 1 does not match "Item 10:".
            if (child.Name().starts_with("Item " + std::to_string(index) + ":")) {
                return &child;
            }
        }
        return nullptr;
    }
};

TEST_F(DropdownTest, OpensSelectsAndCloses) {
    EXPECT_EQ(caption->GetText(), "Red");
    Tap(harness, {200, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = dropdown->List();
    EXPECT_EQ(list->Name(), Dropdown::kListName);
    EXPECT_TRUE(list->ActiveInHierarchy());
    ASSERT_NE(Item(2), nullptr);
    EXPECT_TRUE(Item(2)->ActiveInHierarchy());
    // The toggle of an item shows the current selection, which is still the first option.
    EXPECT_TRUE(Item(0)->GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(Item(1)->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(Item(1)->GetComponentInChildren<Text>()->GetText(), "Green");
    EXPECT_EQ(RectOf(list->GetTransform().Find("Content")->GetGameObject()).Size().y, 90.0f);

    // The position follows from the list's layout, so the touch point is computed from the item
    // and not written as a fixed point.
    Tap(harness, CentreOf(*Item(2)));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(values, std::vector<int>{2});
    EXPECT_EQ(caption->GetText(), "Blue");
    EXPECT_FALSE(dropdown->IsExpanded());
    // The closed state shows at once, but the list and its blocker are looked for only after one
    // more frame, which gives their destruction time to happen.
    harness.Step();
    EXPECT_EQ(FindGameObject(Dropdown::kListName), nullptr);
    EXPECT_EQ(FindGameObject(Dropdown::kBlockerName), nullptr);
}

TEST_F(DropdownTest, TouchOutsideClosesWithoutChange) {
    Tap(harness, {200, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_NE(FindGameObject(Dropdown::kBlockerName), nullptr);
    // This point lies outside the control, which spans x 100 to 300, and outside the list. The
    // touch must close the list without choosing an item.
    Tap(harness, {900, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(values.empty());
}

TEST_F(DropdownTest, ValuesAreClampedAndSilentSetsSayNothing) {
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->GetText(), "Green");
    dropdown->SetValue(99);
    // Index 99 is limited to the last of three options, and the listener hears the limited value
    // 2.
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->GetText(), "");
    // Emptying the options moved the value from 2 to 0 without a notification, so only the change
    // from SetValue is listed.
    EXPECT_EQ(values, std::vector<int>{2});
    // Opening with no options at all is allowed and must log no error.
    dropdown->Show();
    EXPECT_TRUE(dropdown->IsExpanded());
    dropdown->Hide();
    harness.Step();
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

TEST_F(DropdownTest, DestroyingAnOpenDropdownTakesItsBlockerAlong) {
    Tap(harness, {200, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list is never closed here, so destroying the control has to clear away both the list and
    // the blocker.
    Destroy(&dropdown->GetGameObject());
    harness.Step();
    EXPECT_EQ(FindGameObject(Dropdown::kBlockerName), nullptr);
    EXPECT_EQ(FindGameObject(Dropdown::kListName), nullptr);
    // A handler left behind would still react to this touch, and the log check below would show
    // any error it raised.
    Tap(harness, {900, 100});
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

TEST_F(DropdownTest, AppEndingWithTheListOpenIsClean) {
    Tap(harness, {200, 520});
    // The real test follows the last line: the fixture, and the harness with it, is torn down
    // while the list is open.
    EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, MissingTemplateIsAnErrorNotACrash) {
    dropdown->SetTemplate(nullptr);
    // The tap still reaches the control, which has to stay closed and log the reason.
    Tap(harness, {200, 520});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "has no template"));
}

} // namespace
} // namespace engine::test
