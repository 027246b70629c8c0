/*
 * Runs the framework's UI components inside small scenes and checks what they do to their
 * neighbours: canvases, buttons, toggles, sounds and grid cells. Helper functions build the scene
 * as JSON text, the fixture writes it with the audio files to a temporary folder, and a harness
 * loads it and runs a first frame. The tests then look objects up by name or type, drive them with
 * injected touches or direct calls, and read the outcome at once or after more frames. Start() has
 * to come first in a test, as the harness does not exist before it.
 */
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioHandler.h"
#include "framework/ui/AButton.h"
#include "framework/ui/ACanvas.h"
#include "framework/ui/CustomUIToggle.h"
#include "framework/ui/FlexibleGridLayout.h"
#include "framework/ui/TogglePlayAudio.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace Kavri::test {
namespace {

// Counts the runs of PressCommand, so a test can tell one press from two. The name string given to
// ENGINE_OBJECT is the one the scene JSON uses under "class", so the two must stay the same.
class CountingButton : public AButton {
    ENGINE_OBJECT(CountingButton, AButton, "Kavri::test::CountingButton")
public:
    int presses = 0;

protected:
    void PressCommand() override { ++presses; }
};
ENGINE_REGISTER(CountingButton)

class PlainCanvas : public ACanvas {
    // Nothing is overridden, so what the tests see is the behaviour of ACanvas itself.
    ENGINE_OBJECT(PlainCanvas, ACanvas, "Kavri::test::PlainCanvas")
};
ENGINE_REGISTER(PlainCanvas)

// Half a second of silence, 16-bit mono at 22.05 kHz.
std::string SilentWav() {
    constexpr std::uint32_t kBytes = 22050;
    std::string wav = "RIFF";
    // Appends the low `size` bytes of the value, lowest byte first, as RIFF needs: 22050 is 0x5622
    // and goes out in 4 bytes as 22 56 00 00.
    auto put = [&wav](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
    // header, then the samples, so 36 + 22050 = 22086.
    put(36 + kBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    // Bytes per second, which must agree with the sample rate and size: 22050 * 2 = 44100.
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(kBytes, 4);
    wav.append(kBytes, '\0');
    return wav;
}

class UiBasesTest : public ::testing::Test {
protected:
    // Takes the scene's top-level objects as JSON, separated by commas. The files are written
    // before the harness is made, since the scene loads from that folder, and the one step gives
    // the components a frame before the test looks at them.
    void Start(const std::string& objects) {
        folder.Write("media/on.wav", SilentWav());
        folder.Write("media/off.wav", SilentWav());
        // Clip ids 0 and 1 (THEMESONG, BUTTON_MENU_PLAY) share the single-source music channel.
        folder.Write("assets/SO_AudioClips.json",
                     R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
          "fields": { "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" } ],
                      "clipList": [ { "name": "ON", "clip": "media/on.wav", "channel": "BGM" },
                                    { "name": "OFF", "clip": "media/off.wav", "channel": "BGM" } ] } })");
        folder.Write("scenes/Ui.json", R"({ "objects": [ )" + objects + " ] }");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = 320;
        options.height = 180;
        harness = std::make_unique<engine::testing::Harness>(options);
        ASSERT_TRUE(harness->LoadScene("Ui")) << harness->Log().Text(engine::LogLevel::Error);
        harness->Step();
    }
    // The harness goes before the folder it reads from.
    void TearDown() override { harness.reset(); }

    // A missing object fails the test here and gives null; whether the component was found is left
    // to the caller to check.
    template <typename T>
    static T* Find(const std::string& name) {
        engine::GameObject* object = engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<T>() : nullptr;
    }

    // An overlay canvas over the whole screen holding `children`.
    static std::string Overlay(const std::string& children) {
        return R"({ "name": "Canvas", "rectTransform": {}, "components": [
                      { "class": "engine::Canvas" }, { "class": "engine::GraphicRaycaster" } ],
                    "children": [ )" +
               children + " ] }";
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(UiBasesTest, ACanvasAddsWhatItLacksAndLooksAgainAfterADestroy) {
    Start(R"({ "name": "Plain", "transform": {} }, { "name": "Rect", "rectTransform": {} })");
    engine::GameObject* plain = engine::FindGameObject("Plain");
    auto* canvas = plain->AddComponent<PlainCanvas>();
    // The object has a plain transform, so there is no rect transform to return; the object "Rect"
    // covers the other case.
    EXPECT_EQ(canvas->rectTransform(), nullptr);
    // Asking for the canvas yields one although the scene gave the object none, and the raycaster
    // is there too. A second call has to return the same pointer.
    engine::Canvas* own = canvas->canvas();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(plain->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(canvas->graphicRaycaster(), plain->GetComponent<engine::GraphicRaycaster>());
    EXPECT_EQ(canvas->canvas(), own);
    engine::CanvasScaler* scaler = canvas->canvasScaler();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(canvas->canvasScaler(), scaler);

    engine::Destroy(scaler);
    // A frame passes between the destroy and the next request. The count of 1 afterwards shows
    // that the old scaler is gone and one new one took its place.
    harness->Step();
    engine::CanvasScaler* again = canvas->canvasScaler();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(plain->GetComponents<engine::CanvasScaler>().size(), 1u);

    auto* rectCanvas = engine::FindGameObject("Rect")->AddComponent<PlainCanvas>();
    EXPECT_NE(rectCanvas->rectTransform(), nullptr);
}

TEST_F(UiBasesTest, AButtonRunsItsPressCommandOnATapAndOnPress) {
    Start(Overlay(R"({ "name": "Play", "rectTransform": { "sizeDelta": [100, 60] },
        "components": [ { "class": "engine::Image" }, { "class": "engine::Button" },
                        { "class": "Kavri::test::CountingButton" } ] })"));
    auto* button = Find<CountingButton>("Play");
    ASSERT_NE(button, nullptr);
    // The middle of the 320 x 180 screen. A centred 100 x 60 button covers x from 110 to 210 and y
    // from 60 to 120, so this tap hits and (10, 10) misses.
    engine::Input::InjectTap(0, {160, 90});
    harness->Step(3);
    EXPECT_EQ(button->presses, 1);
    engine::Input::InjectTap(0, {10, 10}); // off the button
    harness->Step(3);
    EXPECT_EQ(button->presses, 1);
    // Pressing the engine button in code needs no touch and no frame: the count goes from 1 to 2
    // within the call.
    button->button()->Press();
    EXPECT_EQ(button->presses, 2);
}

TEST_F(UiBasesTest, AButtonWithoutAUiButtonGetsOne) {
    Start(Overlay(R"({ "name": "Bare", "rectTransform": {},
        "components": [ { "class": "Kavri::test::CountingButton" } ] })"));
    auto* button = Find<CountingButton>("Bare");
    ASSERT_NE(button, nullptr);
    // The scene lists just CountingButton here, so this Button was added by AButton. The press
    // below shows that it is wired to the command as well.
    ASSERT_NE(button->GetComponent<engine::Button>(), nullptr);
    button->button()->Press();
    EXPECT_EQ(button->presses, 1);
}

// A toggle switch with two {} gaps, filled by Switch() in the order they stand: the m_isOn value,
// then one more component. A new {} ahead of them would take the wrong text.
constexpr const char* kSwitch = R"({ "name": "Switch", "rectTransform": { "sizeDelta": [120, 60] },
    "components": [ { "class": "engine::Image", "id": "background" },
                    { "class": "engine::Toggle", "fields": { "m_isOn": {}, "m_targetGraphic": "#background" } },
                    {} ],
    "children": [ { "name": "Handle", "id": "handle",
                    "rectTransform": { "anchoredPosition": [40, 0], "sizeDelta": [40, 40] },
                    "components": [ { "class": "engine::Image" } ] } ] })";

std::string Switch(bool on, const std::string& component) {
    std::string text = kSwitch;
    // find() returns the first gap left, so the second call meets the component's gap once this
    // one is filled; swapping the two lines would put the component into m_isOn.
    text.replace(text.find("{}"), 2, on ? "true" : "false");
    text.replace(text.find("{}"), 2, component);
    return text;
}

TEST_F(UiBasesTest, CustomUIToggleMirrorsItsHandleWhileOff) {
    Start(Overlay(Switch(
        false, R"({ "class": "Kavri::CustomUIToggle", "fields": { "m_handleRT": "#handle" } })")));
    auto* toggle = Find<engine::Toggle>("Switch");
    auto* handle =
        dynamic_cast<engine::RectTransform*>(&engine::FindGameObject("Handle")->GetTransform());
    auto* background = Find<engine::Image>("Switch");
    ASSERT_NE(toggle, nullptr);
    // The scene places the handle at x = 40, the position for on. As the toggle starts off, the
    // first frame has already mirrored it to -40 and disabled the background.
    EXPECT_EQ(handle->AnchoredPosition(), engine::Vector2(-40, 0));
    EXPECT_FALSE(background->Enabled());

    toggle->SetIsOn(true);
    EXPECT_EQ(handle->AnchoredPosition(), engine::Vector2(40, 0));
    EXPECT_TRUE(background->Enabled());

    // The override moves the handle but leaves the toggle's value alone, so the handle shows off
    // while IsOn() stays true.
    Find<CustomUIToggle>("Switch")->OverrideSwitch(false);
    EXPECT_EQ(handle->AnchoredPosition(), engine::Vector2(-40, 0));
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(UiBasesTest, TogglePlayAudioPlaysTheClipOfTheNewValue) {
    Start(Overlay(Switch(false, R"({ "class": "Kavri::TogglePlayAudio", "fields": {
        "m_onAudioClip": "THEMESONG", "m_offAudioClip": "BUTTON_MENU_PLAY", "m_fadeTime": 0 } })")));
    using AudioManager::AudioHandler;
    using AudioManager::EAudioClip;
    auto* toggle = Find<engine::Toggle>("Switch");
    ASSERT_NE(toggle, nullptr);
    // Starting in the off state has not started the on clip. With a fade time of 0 the checks
    // below can follow SetIsOn() without a frame between.
    EXPECT_FALSE(AudioHandler::GetInstance().CheckAudioSourcePlaying(EAudioClip::THEMESONG));
    toggle->SetIsOn(true);
    EXPECT_TRUE(AudioHandler::GetInstance().CheckAudioSourcePlaying(EAudioClip::THEMESONG));
    toggle->SetIsOn(false);
    EXPECT_TRUE(AudioHandler::GetInstance().CheckAudioSourcePlaying(EAudioClip::BUTTON_MENU_PLAY));
}

// A 200 x 200 grid with `children` cells of its own and the given fields.
std::string Grid(int children, const std::string& fields) {
    std::string cells;
    // The comma goes before each cell but the first, so the list stays valid JSON, and 0 children
    // give an empty one.
    for (int i = 0; i < children; ++i) {
        cells += fmt::format(R"({}{{ "name": "Cell{}", "rectTransform": {{}} }})",
                             i == 0 ? "" : ", ", i);
    }
    // Doubled braces become single ones in the format text alone; braces inside `fields` and
    // `cells` are copied as they are.
    return fmt::format(R"({{ "name": "Grid", "rectTransform": {{ "sizeDelta": [200, 200] }},
        "components": [ {{ "class": "Kavri::FlexibleGridLayout", "fields": {{ {} }} }} ],
        "children": [ {} ] }})",
                       fields, cells);
}

// Where a cell sits inside the grid: offsets of its left and top edges, and its size.
engine::Rect CellPlace(const std::string& name) {
    // Casting to a reference throws if the transform is not a RectTransform, instead of giving
    // null.
    auto& cell = dynamic_cast<engine::RectTransform&>(engine::FindGameObject(name)->GetTransform());
    auto& grid = dynamic_cast<engine::RectTransform&>(*cell.Parent());
    const engine::Rect own = cell.GetRect();
    const engine::Rect area = grid.GetRect();
    // A rect is measured from its own pivot, so the local position brings it into the grid's
    // space. y points up, hence the subtraction from the grid's upper edge: with that edge at 100
    // and a cell top at 40, top is 60.
    const float left = cell.LocalPosition().x + own.x - area.x;
    const float top = area.yMax() - (cell.LocalPosition().y + own.yMax());
    return {left, top, own.width, own.height};
}

void ExpectPlace(const std::string& name, engine::Rect expected) {
    const engine::Rect place = CellPlace(name);
    EXPECT_NEAR(place.x, expected.x, 1e-3f) << name;
    EXPECT_NEAR(place.y, expected.y, 1e-3f) << name;
    EXPECT_NEAR(place.width, expected.width, 1e-3f) << name;
    EXPECT_NEAR(place.height, expected.height, 1e-3f) << name;
}

TEST_F(UiBasesTest, FlexibleGridLayoutSharesTheRectangleOutAmongItsChildren) {
    Start(Overlay(Grid(4, R"("spacing": [10, 10], "m_padding": { "left": 4, "top": 6 })")));
    auto* grid = Find<FlexibleGridLayout>("Grid");
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->columns(), 2);
    // Twice the spacing over the column count, and the padding shared out too.
    const float width = 200.0f / 2 - 2 * 10.0f / 2 - 4.0f / 2;
    // 100 - 10 - 3 = 87, and the width is 100 - 10 - 2 = 88, which puts Cell3 at 102, 103.
    const float height = 200.0f / 2 - 2 * 10.0f / 2 - 6.0f / 2;
    ExpectPlace("Cell0", {4, 6, width, height});
    ExpectPlace("Cell3", {4 + width + 10, 6 + height + 10, width, height});
}

TEST_F(UiBasesTest, FlexibleGridLayoutWithFixedColumnsCountsItsRows) {
    Start(Overlay(Grid(5, R"("m_fitType": "FIXED_COLUMNS", "m_columns": 2, "m_fitX": true,
                           "m_cellSize": [0, 30])")));
    auto* grid = Find<FlexibleGridLayout>("Grid");
    // 5 cells in 2 columns need 3 rows. Cell4 is first in the third row: x = 0, y = 2 * 30 = 60.
    // Fitting x turns the width of 0 into 200 / 2 = 100, while the height stays 30.
    EXPECT_EQ(grid->rows(), 3);
    ExpectPlace("Cell4", {0, 60, 100, 30});
}

TEST_F(UiBasesTest, FlexibleGridLayoutWithNothingToPlaceChangesNothing) {
    Start(Overlay(Grid(0, R"("m_cellSize": [50, 40])") + ", " +
                  Grid(3, R"("m_fitType": "FIXED_ROWS", "m_rows": 0, "m_fitY": true)")));
    harness->Step(2);
    // Both grids are named Grid, so they are fetched by type; the indices rely on the order in
    // which the scene lists them.
    auto grids = engine::FindObjectsOfType<FlexibleGridLayout>();
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_EQ(grids[0]->cellSize(), engine::Vector2(50, 40));
    EXPECT_EQ(grids[0]->rows(), 0);
    // A row count of 0 is taken as 1 rather than dividing by it.
    EXPECT_EQ(grids[1]->rows(), 1);
    EXPECT_EQ(grids[1]->columns(), 3);
    EXPECT_TRUE(std::isfinite(grids[1]->cellSize().y));
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "has 0 rows; using 1"));
}

} // namespace
} // namespace Kavri::test
