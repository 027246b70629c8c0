/*
 * Drives the language dropdown from tap to save file: taps in a small scene pick an entry, and the
 * tests check the saved name, the active localization and the change event. The fixture writes the
 * language table and the scene first; Open then starts the app, loads the scene and adds a
 * listener that notes the saved and the active language at the moment of the event. Stop followed
 * by another Open plays the next run, which reads what the first one saved.
 */
#include "app/core/language/DropdownChangeLanguage.h"
#include "app/core/language/Event_OnLanguageChanged.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/localization/Localization.h"
#include "framework/events/EventManager.h"
#include "tests/app/core/save/SaveFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace Pemlo::test {
namespace {

using engine::LogLevel;

// The order fixes the option indices the tests use: English 0, Spanish 1, Indonesian 2, Klingon 3.
// Klingon is the entry that gets saved although the localization does not take it.
constexpr const char* kLanguages = R"({
  "class": "Pemlo::SO_LocalizationLanguage", "name": "SO_LocalizationLanguage",
  "fields": { "m_languageDropdowns": [
    { "displayName": "English", "languageCode": "English" },
    { "displayName": "Español", "languageCode": "Spanish" },
    { "displayName": "Bahasa Indonesia", "languageCode": "Indonesian" },
    { "displayName": "Klingon", "languageCode": "Klingon" } ] } })";

// The list sits at the top left of a 1280x720 screen: its caption 260x50 px, the open list's
// items 44 px each right below it.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -10] },
    "components": [ { "class": "engine::Camera" } ] },
  { "name": "EventSystem", "components": [ { "class": "engine::EventSystem" } ] },
  { "name": "Canvas", "rectTransform": {},
    "components": [ { "class": "engine::Canvas" }, { "class": "engine::GraphicRaycaster" } ],
    "children": [
      { "name": "Language", "id": "language",
        "rectTransform": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                           "anchoredPosition": [40, -40], "sizeDelta": [260, 50] },
        "components": [
          { "class": "engine::Image" },
          { "class": "engine::Dropdown", "fields": { "m_template": "#template",
              "m_captionText": "#caption", "m_itemText": "#itemlabel" } },
          { "class": "Pemlo::DropdownChangeLanguage",
            "fields": { "m_localizationLanguage": "SO_LocalizationLanguage" } },
          { "class": "Pemlo::LanguageChangeDropdownOpenEvent", "id": "arrows",
            "fields": { "m_arrowUp": "#up", "m_arrowDown": "#down" } } ],
        "children": [
          { "name": "Label", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
            "components": [ { "class": "engine::Text", "id": "caption",
                              "fields": { "m_raycastTarget": false } } ] },
          { "name": "ArrowUp", "rectTransform": { "sizeDelta": [10, 10] },
            "components": [ { "class": "engine::Image", "id": "up",
                              "fields": { "m_raycastTarget": false } } ] },
          { "name": "ArrowDown", "rectTransform": { "sizeDelta": [10, 10] },
            "components": [ { "class": "engine::Image", "id": "down",
                              "fields": { "m_raycastTarget": false } } ] },
          { "name": "Template", "id": "template", "active": false,
            "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                               "anchoredPosition": [0, -4], "sizeDelta": [0, 180] },
            "components": [ { "class": "engine::Image" },
                            { "class": "Pemlo::DropdownOpen",
                              "fields": { "m_dropdownOpenEvent": "#arrows" } } ],
            "children": [
              { "name": "Content", "rectTransform": { "anchorMin": [0, 1], "anchorMax": [1, 1],
                  "pivot": [0.5, 1], "sizeDelta": [0, 44] },
                "children": [
                  { "name": "Item", "rectTransform": { "anchorMin": [0, 1], "anchorMax": [1, 1],
                      "pivot": [0.5, 1], "sizeDelta": [0, 44] },
                    "components": [ { "class": "engine::Image" }, { "class": "engine::Toggle" } ],
                    "children": [
                      { "name": "Item Label", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
                        "components": [ { "class": "engine::Text", "id": "itemlabel",
                                          "fields": { "m_raycastTarget": false } } ] } ] } ] } ] } ] } ] } ] })";

// Centre of the caption, with y counted from the bottom: x = 40 + 260 / 2 = 170 and y = 720 - 40 -
// 50 / 2 = 655.
constexpr engine::Vector2 kCaption{170, 655};
// Centre of an item in the open list. The caption ends at 720 - 90 = 630, the template hangs 4 px
// lower at 626, and half an item of 44 px brings the first centre to 604. Item(1) is then at y 560
// and Item(3) at 472.
engine::Vector2 Item(int index) {
    return {170, 604.0f - 44.0f * static_cast<float>(index)};
}

class LanguageListTest : public SaveFixture {
protected:
    // Both assets are written before any Start, so they are there when Open loads the scene.
    LanguageListTest() {
        resources.Write("assets/SO_LocalizationLanguage.json", kLanguages);
        resources.Write("scenes/Lang.json", kScene);
    }
    // May be called again after Stop: it looks the list up anew, as the old `list` pointer belongs
    // to the stopped run.
    void Open(const std::vector<std::uint8_t>* file = nullptr) {
        Start(file);
        ASSERT_TRUE(harness->LoadScene("Lang")) << Log().Text(LogLevel::Error);
        harness->Step(2);
        list = engine::FindGameObject("Language")->GetComponent<DropdownChangeLanguage>();
        // Added after the scene has loaded, so `changes` holds only events raised from then on.
        Kavri::EventManager::AddListener(
            Kavri::GenericEventAction<Event_OnLanguageChanged>::FromFunction(
                this, [this](const Event_OnLanguageChanged&) {
                    // Reads both values inside the event, so an entry such as "Spanish/Spanish"
                    // proves that saving and setting came first.
                    changes.push_back(SaveData_v01::GetInstance().gameLanguage() + "/" +
                                      engine::Localization::CurrentLanguage());
                }));
    }
    bool Shown(const char* arrow) const {
        // Looks at the arrow's own active flag, whatever the state of its parents.
        return list->GetTransform().Find(arrow)->GetGameObject().ActiveSelf();
    }
    bool ArrowUp() const { return Shown("ArrowUp"); }
    bool ArrowDown() const { return Shown("ArrowDown"); }

    DropdownChangeLanguage* list = nullptr;
    std::vector<std::string> changes;
};

TEST_F(LanguageListTest, PreselectsTheDeviceLanguageAndSavesAPick) {
    // The fixture's device speaks Indonesian and a new record took it.
    Open();
    EXPECT_EQ(list->dropdown()->Options().size(), 4u);
    EXPECT_EQ(list->dropdown()->Value(), 2);
    EXPECT_EQ(list->selectedLanguage().languageCode, "Indonesian");
    EXPECT_FALSE(ArrowUp());
    EXPECT_TRUE(ArrowDown());

    engine::test::Tap(*harness, kCaption);
    EXPECT_TRUE(ArrowUp()) << "the open list turns the arrow up";
    EXPECT_FALSE(ArrowDown());
    engine::test::Tap(*harness, Item(1));
    harness->Step(2);
    EXPECT_FALSE(ArrowUp()) << "closing turns it down";
    EXPECT_EQ(changes, (std::vector<std::string>{"Spanish/Spanish"}))
        << "saved and set before the event";
    EXPECT_EQ(SaveData_v01::GetInstance().gameLanguage(), "Spanish");
    EXPECT_TRUE(Log().Contains(LogLevel::Info, "Language changed to Spanish"));

    // Written at once: the next run reads it.
    Stop();
    changes.clear();
    Open();
    // The saved Spanish selects index 1, while the active localization is English: opening the
    // list shows the saved language but does not apply it.
    EXPECT_EQ(list->dropdown()->Value(), 1);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English") << "nothing else applies it yet";
}

TEST_F(LanguageListTest, AnUnknownNameIsSavedButNotSet) {
    Open();
    engine::test::Tap(*harness, kCaption);
    // Picks Klingon, which raises the change event and reaches the save, yet no language change is
    // logged.
    engine::test::Tap(*harness, Item(3));
    harness->Step(2);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(SaveData_v01::GetInstance().gameLanguage(), "Klingon");
    EXPECT_FALSE(Log().Contains(LogLevel::Info, "Language changed to"));

    // A saved name that no entry has shows entry 0 without saving it.
    SaveData_v01::GetInstance().SetGameLanguage("Portuguese");
    // Taken after the setter has run, so the later comparison covers only what switching the list
    // off and on does.
    const std::vector<std::uint8_t> before = ReadBytes(SavePath());
    // Switching the object off and on makes the list choose its entry from the saved name again,
    // without a new run.
    list->GetGameObject().SetActive(false);
    list->GetGameObject().SetActive(true);
    EXPECT_EQ(list->dropdown()->Value(), 0);
    EXPECT_EQ(list->selectedLanguage().languageCode, "English");
    EXPECT_EQ(SaveData_v01::GetInstance().gameLanguage(), "Portuguese");
    EXPECT_EQ(ReadBytes(SavePath()), before);
    // Still the one event from the Klingon tap.
    EXPECT_EQ(changes.size(), 1u);
}

} // namespace
} // namespace Pemlo::test
