/*
 * Puts a single button into a small scene, taps it and checks what comes out: a scene change, a
 * sounding clip, a link handed to the opener or a line in the log. Start writes the scenes and the
 * clip table, runs the app and then installs an opener that only records links, so no browser or
 * mail program starts. TearDown undoes this and may be followed by another Start, which lets one
 * test go through several buttons.
 */
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/widgets/ButtonContactUs.h"
#include "app/core/widgets/ButtonInvite.h"
#include "app/core/widgets/ButtonOpenExternalURL.h"
#include "app/core/widgets/ButtonRateApp.h"
#include "app/core/widgets/ButtonReplayMinigame.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Links.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/engine/services/ServicesTestKit.h"

#include <cstdio>
#include <memory>

namespace Pemlo::test {
namespace {

using Kavri::AudioManager::EAudioClip;

// A button of the given class on a scene canvas, as a scene document.
std::string ButtonScene(const std::string& name, const std::string& component) {
    // The component text is pasted in as raw JSON after the Image, so it must be a complete object
    // and may bring its own fields.
    return R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
      "transform": { "position": [0, 0, -10] },
      "components": [ { "class": "engine::Camera", "fields": { "m_depth": -1 } } ] },
      { "name": "Canvas", "rectTransform": {}, "components": [
          { "class": "engine::Canvas" }, { "class": "engine::GraphicRaycaster" } ],
        "children": [ { "name": ")" +
           name + R"(", "rectTransform": { "sizeDelta": [120, 120] },
          "components": [ { "class": "engine::Image" }, )" +
           component + " ] } ] } ] }";
}

// The app's real panels and assets over small scenes, with a clip table that tells clips apart.
class AppButtonsTest : public ::testing::Test {
protected:
    void Start(const std::string& component, const std::set<EAudioClip>& clips = {}) {
        resources = std::make_unique<AppResources>(
            std::map<std::string, std::string>{{"Scene_Buttons", ButtonScene("Button", component)},
                                               {"Scene_MainMenu", EmptyScene()},
                                               {"Scene_StartPage", EmptyScene()}});
        // The clip table goes into the resource folder before the harness is built on it, so the
        // app finds it when it starts.
        WriteClipTable(resources->Path(), clips);
        harness =
            std::make_unique<engine::testing::Harness>(SmallHarness(*resources, "Scene_Buttons"));
        harness->Step(2);
        // Returning true reports the link as opened. A link refused before this point never gets
        // here, so opened stays empty for it.
        engine::Links::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it is cleared first, and the harness goes
        // before the resources it runs on. Resetting an empty pointer does nothing, so gtest's own
        // call after a test that already called TearDown changes nothing more.
        engine::Links::SetOpener({});
        harness.reset();
        resources.reset();
    }
    void Press() { TapOn(*harness, *engine::FindGameObject("Button")); }
    template <typename T>
    T* Button() {
        return engine::FindGameObject("Button")->GetComponent<T>();
    }

    // Members are destroyed in reverse order, so the harness also goes before its resources when
    // TearDown has not run.
    std::unique_ptr<AppResources> resources;
    std::unique_ptr<engine::testing::Harness> harness;
    std::vector<std::string> opened;
};

struct SceneButtonCase {
    const char* component;
    const char* scene;
};

TEST_F(AppButtonsTest, ReturnButtonsLoadTheirSceneBehindThePanelWithTheBackSound) {
    const SceneButtonCase cases[] = {{"Pemlo::ButtonReturnMainMenu", "Scene_MainMenu"},
                                     {"Pemlo::ButtonReturnStartPage", "Scene_StartPage"}};
    // A working button leaves its own scene, so each case needs a fresh app: hence Start and
    // TearDown inside the loop.
    for (const SceneButtonCase& c : cases) {
        SCOPED_TRACE(c.component);
        // Doubled braces are fmt's escape for single ones; the first case becomes { "class":
        // "Pemlo::ButtonReturnMainMenu" }.
        Start(fmt::format(R"({{ "class": "{}" }})", c.component), {EAudioClip::BUTTON_BACK});
        Press();
        // The load is under way behind the panel when the back sound plays.
        EXPECT_NE(SceneTransitionLoadingPanel::GetInstance(), nullptr);
        EXPECT_EQ(PlayingClips({EAudioClip::BUTTON_BACK}),
                  std::set<EAudioClip>{EAudioClip::BUTTON_BACK});
        // The panel's instance going back to null marks the end of the load, and only then is the
        // active scene compared.
        ASSERT_TRUE(harness->StepUntil(
            [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 300));
        EXPECT_EQ(ActiveSceneName(), c.scene);
        EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
        TearDown();
    }
}

TEST_F(AppButtonsTest, ReplayOfAPackSceneThatIsNotDownloadedLeavesTheChildWhereTheyAre) {
    Start(R"({ "class": "Pemlo::ButtonReplayMinigame",
               "fields": { "m_sceneAssetReference": { "address": "memory/scenes/Scene_Memory.json" } } })");
    // Shows that the address was read from the scene. Without this check, a button that never got
    // its address could also stay on Scene_Buttons and pass.
    EXPECT_EQ(Button<ButtonReplayMinigame>()->sceneAssetReference().address,
              "memory/scenes/Scene_Memory.json");
    Press();
    ASSERT_TRUE(harness->StepUntil(
        [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 300));
    EXPECT_EQ(ActiveSceneName(), "Scene_Buttons");
}

struct LinkCase {
    const char* url;
    bool opens;
};

TEST_F(AppButtonsTest, ExternalLinksOpenOnlyHttpsAndMailThroughTheDesktopOpener) {
    // The second row shows that the scheme is matched whatever its case. The last four rows
    // contain https and are refused all the same: they have a space, a line break, text before the
    // scheme and no host.
    const LinkCase cases[] = {
        {"https://pemloria-kids.example/privacy?lang=en", true},
        {"HTTPS://PEMLORIA-KIDS.EXAMPLE/", true},
        {"mailto:help@pemloria-kids.example", true},
        {"", false}, // nothing, and no complaint
        {"http://pemloria-kids.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"https://pemloria-kids.example/a b", false},
        {"https://pemloria-kids.example/\n--help", false},
        {"-e https://pemloria-kids.example/", false},
        {"https:///etc/passwd", false},
    };
    Start(R"({ "class": "Pemlo::ButtonOpenExternalURL" })");
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        // One button serves all rows, so the recorded links and the log are emptied before each
        // press; otherwise the warnings would add up and the second refused link would count 2.
        opened.clear();
        harness->Log().Clear();
        Button<ButtonOpenExternalURL>()->SetExternalURL(c.url);
        Press();
        if (c.opens) {
            // Comparing the whole list asks for exactly one link in its exact spelling, so the
            // upper-case address must arrive in upper case.
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(harness->Log().Count(engine::LogLevel::Warning, "refused"),
                      std::string(c.url).empty() ? 0u : 1u);
        }
    }
}

TEST_F(AppButtonsTest, RatingLinkIsTheStorePageWhichTheDesktopRefuses) {
    Start(R"({ "class": "Pemlo::ButtonRateApp" })");
    EXPECT_EQ(ButtonRateApp::RatingLink(),
              "market://details?id=" + engine::DeviceInfo::AppIdentifier());
    // The link has the market scheme, which the table of external links also expects to be
    // refused, so the press ends in a warning and not at the opener.
    Press();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "refused"));
}

TEST_F(AppButtonsTest, PlayAudioPlaysItsClip) {
    // BUTTON_SELECT is in the table as a second candidate: a button that played it in place of its
    // own clip would change the set compared below.
    Start(
        R"({ "class": "Pemlo::ButtonPlayAudio", "fields": { "m_audioClip": "BUTTON_POP_OPEN" } })",
        {EAudioClip::BUTTON_POP_OPEN, EAudioClip::BUTTON_SELECT});
    Press();
    EXPECT_EQ(PlayingClips({EAudioClip::BUTTON_POP_OPEN, EAudioClip::BUTTON_SELECT}),
              std::set<EAudioClip>{EAudioClip::BUTTON_POP_OPEN});
}

TEST_F(AppButtonsTest, InviteSharesTheTextWithTheShareLinkSetting) {
    engine::testkit::ScopedSettings settings;
    // Set before Start, so the link is in place from the app's first frame.
    settings.Set(ButtonInvite::kShareLinkSetting, "https://pemloria-kids.example/get");
    Start(R"({ "class": "Pemlo::ButtonInvite" })");
    Press();
    EXPECT_TRUE(harness->Log().Contains(
        engine::LogLevel::Info, "Try this wonderful app I found called Pemloria Kids Games! "
                                "https://pemloria-kids.example/get"));
}

// Percent-decodes with Python's own URL parser, which we did not write.
std::string PythonUnquote(const std::string& text) {
    engine::testing::TempFolder folder;
    // The text travels in a file, so quotes and line breaks in it need no shell escaping; only the
    // path stands on the command line. If the pipe cannot be opened the result is empty, and the
    // caller's comparison fails.
    const auto input = folder.Write("in.txt", text);
    const std::string command =
        "/usr/bin/python3 -c \"import sys,urllib.parse;"
        "sys.stdout.write(urllib.parse.unquote(open(sys.argv[1]).read()))\" '" +
        input.string() + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

TEST_F(AppButtonsTest, ContactMailEscapesSpacesAsPercentTwentyAndCarriesTheDeviceDetails) {
    engine::testkit::ScopedSettings settings;
    settings.Set(ButtonContactUs::kEmailSetting, "care@pemloria-kids.example");
    Start(R"({ "class": "Pemlo::ButtonContactUs" })");
    // In a mailto link a plus sign is a plain plus, so a space has to be written as %20.
    EXPECT_EQ(ButtonContactUs::EscapeURL("Pemloria Kids Games Feedback"),
              "Pemloria%20Kids%20Games%20Feedback");
    EXPECT_EQ(ButtonContactUs::EscapeURL("a+b&c=d?e#f/\n"), "a%2Bb%26c%3Dd%3Fe%23f%2F%0A");
    // Escaping works on the UTF-8 bytes: Ñ is C3 91, so one letter becomes two escapes, while the
    // plain letters stay.
    EXPECT_EQ(ButtonContactUs::EscapeURL("Ñandú"), "%C3%91and%C3%BA");
    EXPECT_EQ(ButtonContactUs::AddDoubleQuotes("x y"), "\"x y\"");

    Press();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& link = opened[0];
    const std::string head =
        "mailto:care@pemloria-kids.example?subject=Pemloria%20Kids%20Games%20Feedback&body=";
    // An assertion, because cutting the body off at the head's length only makes sense when the
    // head matches; substr would also throw on a shorter link.
    ASSERT_EQ(link.substr(0, head.size()), head);
    const std::string body = link.substr(head.size());
    // These look at the raw body, since unquote passes a bare space or ampersand through unchanged
    // and the decoded text would not show it.
    EXPECT_EQ(body.find('+'), std::string::npos);
    EXPECT_EQ(body.find(' '), std::string::npos);
    EXPECT_EQ(body.find('&'), std::string::npos) << "the body cannot end the mail's fields";
    EXPECT_EQ(PythonUnquote(body), "\n\n\n\n\nPlease do not delete info below. Thank you!\n"
                                   "Device Model: " +
                                       engine::DeviceInfo::DeviceModel() + "\n" + "OS Version: " +
                                       engine::DeviceInfo::OperatingSystem() + "\n" +
                                       "Game Version: " + engine::DeviceInfo::AppVersion() + "\n");
}

} // namespace
} // namespace Pemlo::test
