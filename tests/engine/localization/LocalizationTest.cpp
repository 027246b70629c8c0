/*
 * Checks term lookup, language switching and the components that keep texts and images in the
 * current language. The fixture writes JSON tables to a temporary folder and then starts a harness
 * that uses the folder as its resources, so tables must be on disk before Start runs. Tests read
 * translations through the static Localization calls or through components that react to a
 * language change. Refused tables, unknown languages and missing terms are checked through the
 * harness log as well as the return values.
 */
#include "engine/services/localization/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Settings.h"
#include "engine/render/Texture2D.h"
#include "engine/services/localization/LocalizationParams.h"
#include "engine/services/localization/LocalizedImage.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {
namespace {

// The gaps matter: Only/English has no Spanish text and Title/Image has no Indonesian or
// Portuguese one, which the tests for missing terms and pictures rely on. The languages first
// appear here in the order that Languages() is expected to return.
constexpr const char* kTerms = R"({
  "terms": {
    "Menu/Play": { "English": "Play", "Spanish": "Jugar", "Indonesian": "Main", "Portuguese": "Jogar" },
    "Game/Score": { "English": "Score: {[NUMBER]}", "Spanish": "Puntos: {[NUMBER]}" },
    "Only/English": { "English": "Hello" },
    "Title/Image": { "English": "sprites/title_en.png", "Spanish": "sprites/title_es.png" }
  }
})";

// Read after terms.json: its text for a term replaces the earlier one.
constexpr const char* kLaterTerms = R"({ "terms": { "Menu/Play": { "Portuguese": "Brincar" } } })";

// Makes a 2 by 2 picture of one colour as PNG data. Building the string from iterators keeps zero
// bytes, which a C string would cut off.
std::string Png(Color32 color) {
    auto texture = Texture2D::Create(2, 2);
    texture->Fill(color);
    const auto bytes = texture->EncodeToPng();
    return std::string(bytes.begin(), bytes.end());
}

class LocalizationTest : public ::testing::Test {
protected:
    // Declared before harness, so it is destroyed after it and the folder object outlives the
    // engine that reads from it.
    testing::TempFolder data;
    std::unique_ptr<testing::Harness> harness;

    void SetUp() override {
        data.Write("localization/terms.json", kTerms);
        data.Write("localization/zz_more.json", kLaterTerms);
        // One unknown language is enough for the whole table to be refused.
        data.Write("localization/broken.json",
                   R"({ "terms": { "Broken/Term": { "Klingon": "x" } } })");
        Start();
    }
    void Start() {
        // The old harness must be gone before the new one is built; assigning directly would
        // construct the second while the first still exists.
        harness.reset();
        testing::HarnessOptions options;
        options.resourceFolder = data.Path();
        harness = std::make_unique<testing::Harness>(options);
    }
    Text* MakeText(const std::string& name) {
        GameObject* object = GameObject::Create(name, nullptr, TransformKind::Rect);
        return object->AddComponent<Text>();
    }
};

// Language names are case-sensitive. Choosing the current language again succeeds but sends no
// second notice, and an unknown name returns false, logs a warning and leaves Spanish in place.
TEST_F(LocalizationTest, LanguagesAndSwitching) {
    EXPECT_EQ(Localization::Languages(),
              (std::vector<std::string>{"English", "Spanish", "Indonesian", "Portuguese"}));
    EXPECT_TRUE(Localization::HasLanguage("Indonesian"));
    EXPECT_FALSE(Localization::HasLanguage("indonesian"));
    EXPECT_FALSE(Localization::HasLanguage(""));
    EXPECT_EQ(Localization::CurrentLanguage(), "English");

    std::vector<std::string> notices;
    Localization::AddLanguageChangedListener(
        [&](const std::string& language) { notices.push_back(language); });
    EXPECT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    EXPECT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    EXPECT_EQ(notices, std::vector<std::string>{"Spanish"});
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Warning, "Klingon"));
}

// The later table replaces the Portuguese text alone; the other languages of Menu/Play keep
// theirs.
TEST_F(LocalizationTest, TermsFromTheBuiltInTables) {
    EXPECT_EQ(Localization::GetTranslation("Menu/Play"), "Play");
    Localization::SetCurrentLanguage("Indonesian");
    EXPECT_EQ(Localization::GetTranslation("Menu/Play"), "Main");
    Localization::SetCurrentLanguage("Portuguese");
    EXPECT_EQ(Localization::GetTranslation("Menu/Play"), "Brincar");
    std::string text;
    // Naming a language looks the term up there without switching: Portuguese is current, yet the
    // Spanish text comes back.
    EXPECT_TRUE(Localization::TryGetTranslation("Menu/Play", text, "Spanish"));
    EXPECT_EQ(text, "Jugar");
    // The refused table adds nothing and says where it went wrong.
    EXPECT_FALSE(Localization::HasTerm("Broken/Term"));
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "broken.json/terms/Broken/Term/Klingon"));
}

// There is no fallback to English: with Spanish current, a term that has English text alone comes
// back as its own name. Each lookup is made twice to show that the warning is logged once.
TEST_F(LocalizationTest, MissingTermsShowTheTermAndAreLoggedOnce) {
    EXPECT_EQ(Localization::GetTranslation("No/Such/Term"), "No/Such/Term");
    EXPECT_EQ(Localization::GetTranslation("No/Such/Term"), "No/Such/Term");
    EXPECT_EQ(harness->Log().Count(LogLevel::Warning, "No/Such/Term"), 1u);
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(Localization::GetTranslation("Only/English"), "Only/English");
    EXPECT_EQ(Localization::GetTranslation("Only/English"), "Only/English");
    EXPECT_EQ(harness->Log().Count(LogLevel::Warning, "Only/English"), 1u);
}

struct ParameterCase {
    const char* text;
    const char* expected;
};

class LocalizationParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(LocalizationParameters, AreReplacedByValue) {
    const std::map<std::string, std::string> values{{"NUMBER", "3"}, {"NAME", "Ana"}};
    EXPECT_EQ(Localization::ApplyParameters(GetParam().text, values), GetParam().expected);
}

// Markers side by side are each replaced, so two NUMBER markers with the value 3 read "33". A
// marker with no matching value, or one that is not closed, stays in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationParameters,
    ::testing::Values(ParameterCase{"Score: {[NUMBER]}", "Score: 3"},
                      ParameterCase{"{[NAME]} has {[NUMBER]}{[NUMBER]}", "Ana has 33"},
                      ParameterCase{"{[OTHER]} stays", "{[OTHER]} stays"},
                      ParameterCase{"open {[NUMBER", "open {[NUMBER"},
                      ParameterCase{"no markers", "no markers"}, ParameterCase{"", ""}));

// Starts its own harness without the fixture's tables, so the term A can come only from the tables
// added here.
TEST(TermTableTest, RefusesBadTablesWhole) {
    testing::Harness harness;
    // The third and last tables hold a valid A next to something bad, an extra top-level key or an
    // empty term name. They show that the good part is not kept either.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({ "terms": { "A": { "English": "a" } }, "extra": 1 })",
        R"({ "terms": { "A": { "English": 5 } } })",
        R"({ "terms": { "A": "just a text" } })",
        R"({ "terms": { "A": { "English": "a" }, "": { "English": "b" } } })",
    };
    for (const char* table : bad) {
        EXPECT_FALSE(Localization::AddTableJson(table, "test")) << table;
    }
    EXPECT_FALSE(Localization::HasTerm("A"));
    EXPECT_TRUE(Localization::AddTableJson(R"({ "terms": { "A": { "English": "a" } } })", "good"));
    EXPECT_EQ(Localization::GetTranslation("A"), "a");
}

TEST_F(LocalizationTest, LocalizedTextFollowsTheLanguageAndItsParameters) {
    Text* text = MakeText("Score");
    auto* params = text->GetGameObject().AddComponent<LocalizationParams>();
    // The false goes with setting a value before any localized text exists on the object. The
    // later call leaves it out, and the text changes at once.
    params->SetParameterValue("NUMBER", "7", false);
    auto* localized = text->GetGameObject().AddComponent<LocalizedText>();
    localized->SetTerm("Game/Score");
    EXPECT_EQ(text->GetText(), "Score: 7");
    params->SetParameterValue("NUMBER", "8");
    EXPECT_EQ(text->GetText(), "Score: 8");
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(text->GetText(), "Puntos: 8");

    // A disabled component catches up when enabled again.
    localized->SetEnabled(false);
    // While disabled, the component ignores the switch and the text stays Spanish until it is
    // enabled again.
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(text->GetText(), "Puntos: 8");
    localized->SetEnabled(true);
    EXPECT_EQ(text->GetText(), "Score: 8");
}

TEST_F(LocalizationTest, LocalizedImageShowsEachLanguagesPicture) {
    // The pictures are written after the harness has started but before SetTerm, which is when the
    // first one is needed.
    data.Write("sprites/title_en.png", Png({255, 0, 0, 255}));
    data.Write("sprites/title_es.png", Png({0, 0, 255, 255}));
    GameObject* object = GameObject::Create("Title", nullptr, TransformKind::Rect);
    Image* image = object->AddComponent<Image>();
    auto* localized = object->AddComponent<LocalizedImage>();
    localized->SetTerm("Title/Image");
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->AssetName(), "sprites/title_en.png");
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(image->GetSprite()->AssetName(), "sprites/title_es.png");

    auto authored = Sprite::Create(Texture2D::Create(4, 4));
    // A sprite set directly for a language is used even though the term has no Indonesian entry.
    // The check compares pointers, so it must be this very sprite.
    localized->SetSprite("Indonesian", authored);
    Localization::SetCurrentLanguage("Indonesian");
    EXPECT_EQ(image->GetSprite(), authored);
    // No picture for Portuguese: the image keeps what it shows, the miss is logged once.
    Localization::SetCurrentLanguage("Portuguese");
    EXPECT_EQ(image->GetSprite(), authored);
    EXPECT_EQ(harness->Log().Count(LogLevel::Warning, "Title/Image"), 1u);
}

TEST_F(LocalizationTest, ScenesAuthorTermsAndTheSettingPicksTheLanguage) {
    data.Write("scenes/Localized.json", R"({
      "objects": [ { "name": "Label", "rectTransform": {},
        "components": [
          { "class": "engine::Text", "fields": { "m_fontSize": 20 } },
          { "class": "engine::LocalizationParams", "fields": { "m_params": { "NUMBER": "2" } } },
          { "class": "engine::LocalizedText", "fields": { "m_term": "Game/Score" } } ] } ]
    })");
    // The setting has to be in place before Start, because the restarted harness picks its
    // language from it.
    Settings::Set(Localization::kLanguageSetting, "Spanish");
    Start();
    // Settings are static and would outlast this test. Unsetting before the ASSERT below means
    // that a failed load cannot leave Spanish behind for other tests.
    Settings::Unset(Localization::kLanguageSetting);
    ASSERT_TRUE(harness->LoadScene("Localized"));
    GameObject* label = FindGameObject("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Puntos: 2");
}

} // namespace
} // namespace engine::test
