/*
 * Checks the settings page from the parent's finger down to the save file. The helpers find a
 * row's slider, switch or handle by path, and the tests compare three places: the control on
 * screen, the live app state, and what SaveData_v01::Load reads back from storage. They also pin
 * down when a choice is stored: the Wi-Fi switch and the language at once, the volumes when the
 * tab closes. A second Start on the same data folder stands for a restart.
 */
#include "app/core/parents/SliderVolumeAdjuster.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/AudioHandler.h"
#include "tests/app/core/parents/ParentsAreaTestKit.h"

#include <fstream>

namespace Pemlo::test {
namespace {

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;

class SettingsTabTest : public ParentsAreaFixture {
protected:
    // Opens on the home page and reaches the settings by their title button, so leaving for
    // another tab later is an ordinary page switch.
    void OpenSettings() {
        Open(EMenuTabToOpen::NONE);
        Tap(Part("Content/Panel/Tabs/TabSettings"));
    }
    static std::string Row(const std::string& row) { return Page("PageSettings/") + row; }
    static engine::Slider& SliderOf(const std::string& row) {
        return *Part(Row(row + "/Slider")).GetComponent<engine::Slider>();
    }
    static engine::Toggle& SwitchOf(const std::string& row) {
        return *Part(Row(row + "/Switch")).GetComponent<engine::Toggle>();
    }
    // Where the switch's handle sits, right of centre (on) or left (off).
    static bool HandleOn(const std::string& row) {
        // The handle's position is checked apart from the toggle's value, because the value could
        // change while the picture stays behind.
        auto* handle =
            dynamic_cast<engine::RectTransform*>(&Part(Row(row + "/Switch/Handle")).GetTransform());
        return handle->AnchoredPosition().x > 0.0f;
    }
    // A finger presses the slider's track at `fraction` of its length and lifts.
    void PressSlider(const std::string& row, float fraction) {
        engine::GameObject& slider = Part(Row(row + "/Slider"));
        const engine::Vector2 centre = ScreenCentre(slider);
        auto* rect = dynamic_cast<engine::RectTransform*>(&slider.GetTransform());
        // Corner 0 gives the left end of the track and corner 3 the right end. Both are turned
        // into screen points by the canvas's camera, because taps are injected in screen pixels.
        const auto corners = rect->GetWorldCorners();
        const engine::Camera* camera =
            slider.GetComponentInParent<engine::Canvas>()->RootCanvas()->EventCamera();
        const float left = camera->WorldToScreenPoint(corners[0]).x;
        const float right = camera->WorldToScreenPoint(corners[3]).x;
        // With ends at 200 and 400, a fraction of 0.25 taps at x = 250.
        engine::Input::InjectTap(0, {left + (right - left) * fraction, centre.y});
        harness->Step(3);
    }
};

TEST_F(SettingsTabTest, SlidersAndTheWifiSwitchComeBackAfterARestartAsTheParentLeftThem) {
    Start();
    OpenSettings();
    // The slider must start from the volume in the save data, not from a default of its own.
    EXPECT_FLOAT_EQ(SliderOf("musicRow").Value(), SaveData_v01::GetInstance().bgmVolume());
    EXPECT_TRUE(SwitchOf("wifiRow").IsOn());
    EXPECT_TRUE(HandleOn("wifiRow"));

    PressSlider("musicRow", 0.25f);
    // A press lands only near the asked fraction, so the value reached is read back. Later checks
    // compare with that value exactly, and only this one needs a tolerance.
    const float music = SliderOf("musicRow").Value();
    EXPECT_NEAR(music, 0.25f, 0.08f);
    EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::BGM), music)
        << "the music follows the slider at once";
    PressSlider("soundRow", 0.5f);
    const float sound = SliderOf("soundRow").Value();
    EXPECT_NEAR(sound, 0.5f, 0.08f);
    // The one sound slider drives effects, looping effects and voice together.
    for (EAudioChannel channel :
         {EAudioChannel::SFX, EAudioChannel::SFX_LOOP, EAudioChannel::VOICE}) {
        EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(channel), sound);
    }
    // Load reads the stored save rather than the live instance, so it still shows the old 0.7
    // although the music has already changed.
    EXPECT_FLOAT_EQ(SaveData_v01::Load()->bgmVolume(), 0.7f) << "volumes wait for the tab to close";

    // The Wi-Fi switch is written at once, and its label dims while it is off.
    const engine::Color label = Part(Row("wifiRow/Label")).GetComponent<engine::Text>()->GetColor();
    Tap(Part(Row("wifiRow/Switch")));
    EXPECT_FALSE(SwitchOf("wifiRow").IsOn());
    EXPECT_FALSE(HandleOn("wifiRow"));
    EXPECT_FALSE(SaveData_v01::Load()->downloadOverWiFi());
    EXPECT_NE(Part(Row("wifiRow/Label")).GetComponent<engine::Text>()->GetColor(), label);

    // Closing the tab writes the volumes.
    Tap(Part("Content/Panel/Tabs/TabHome"));
    // Loaded afresh after the tab switch, to see what was really written.
    auto saved = SaveData_v01::Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(saved->bgmVolume(), music);
    EXPECT_FLOAT_EQ(saved->sfxVolume(), sound);
    EXPECT_FLOAT_EQ(saved->voiceoverVolume(), sound) << "the voice is kept with the sound";

    // Start destroys the old harness and builds a new one over the same data folder, so what
    // survives comes from the save. References to objects of the first run are no longer valid,
    // which is why the controls are looked up again.
    Start();
    // The channels are checked before the settings are opened: starting the app must restore the
    // volumes without help from the sliders.
    EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::BGM), music);
    EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::VOICE), sound)
        << "after a restart the voice volume is what the parent left";
    OpenSettings();
    EXPECT_FLOAT_EQ(SliderOf("musicRow").Value(), music);
    EXPECT_FLOAT_EQ(SliderOf("soundRow").Value(), sound);
    EXPECT_FALSE(SwitchOf("wifiRow").IsOn());
    EXPECT_FALSE(HandleOn("wifiRow"));
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(SettingsTabTest, TheNotificationSwitchAsksTheSystemAndShowsThePermissionOnReturn) {
    // Set before Start, so that the app comes up with the permission already denied.
    settings.Set("push.permission", "denied");
    Start();
    OpenSettings();
    EXPECT_FALSE(SwitchOf("notifyRow").IsOn());
    EXPECT_FALSE(HandleOn("notifyRow"));

    // The tap is expected to lead to the system's settings, which here amounts to a line in the
    // log.
    Tap(Part(Row("notifyRow/Switch")));
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info,
                                        "the app's notification settings would open here"));
    // The parent allows notifications in the system's settings and comes back to the app.
    std::ofstream(dataFolder.Path() / "push_permission.json")
        << R"({ "permission": "authorized" })";
    // The temporary stream has closed by now, so the whole file is on disk. Losing and regaining
    // focus imitates the trip to the system's settings, and on the return the switch must show the
    // new permission.
    harness->GetApp().SetFocused(false);
    harness->GetApp().SetFocused(true);
    harness->Step();
    EXPECT_TRUE(HandleOn("notifyRow"));
    EXPECT_TRUE(SwitchOf("notifyRow").IsOn());
    // The other direction is tried as well, so a switch that could only turn on would fail.
    std::ofstream(dataFolder.Path() / "push_permission.json") << R"({ "permission": "denied" })";
    harness->GetApp().SetFocused(false);
    harness->GetApp().SetFocused(true);
    harness->Step();
    EXPECT_FALSE(HandleOn("notifyRow"));
    EXPECT_FALSE(SwitchOf("notifyRow").IsOn());
}

TEST_F(SettingsTabTest, TheLanguageListSwitchesTheAreaToThePickedLanguageAndKeepsIt) {
    Start();
    // Fixes the starting language before the page opens, so the dropdown begins at entry 0
    // whatever the default is.
    SaveData_v01::GetInstance().SetGameLanguage("English");
    OpenSettings();
    engine::GameObject& list = Part(Row("languageRow/Dropdown"));
    EXPECT_EQ(list.GetComponent<engine::Dropdown>()->Value(), 0);
    Tap(list);
    // The list is asked for after the tap, since it is the tap that opens it.
    engine::GameObject* opened = list.GetComponent<engine::Dropdown>()->List();
    ASSERT_NE(opened, nullptr) << "a tap opens the list";
    engine::Transform* content = opened->GetTransform().Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    // Items are named by index and caption. Counting starts at 0, so Spanish, the second language,
    // is item 1.
    engine::Transform* spanish = content->Find("Item 1: Español");
    ASSERT_NE(spanish, nullptr) << "the list names each language in itself";
    Tap(spanish->GetGameObject());
    // The choice is already stored here, with the settings tab still open.
    EXPECT_EQ(SaveData_v01::Load()->gameLanguage(), "Spanish");
    // The title and the row label must change in the open area, without it being closed and opened
    // again.
    EXPECT_EQ(Part("Content/Panel/Tabs/TabSettings/Label").GetComponent<engine::Text>()->GetText(),
              "Ajustes");
    EXPECT_EQ(Part(Row("wifiRow/Label")).GetComponent<engine::Text>()->GetText(),
              "Descargar solo con Wi-Fi");
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

// Needs no app, as GetVolumeLevel is static. It gives 1.0 for these three channels, None included;
// the voice volume that the save does hold is checked through the audio handler in the restart
// test.
TEST(SliderVolumeAdjusterTest, ChannelsWithoutASavedVolumeAreAtFull) {
    EXPECT_FLOAT_EQ(SliderVolumeAdjuster::GetVolumeLevel(EAudioChannel::VOICE), 1.0f);
    EXPECT_FLOAT_EQ(SliderVolumeAdjuster::GetVolumeLevel(EAudioChannel::SFX_LOOP), 1.0f);
    EXPECT_FLOAT_EQ(SliderVolumeAdjuster::GetVolumeLevel(EAudioChannel::None), 1.0f);
}

} // namespace
} // namespace Pemlo::test
