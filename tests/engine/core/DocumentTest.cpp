/*
 * Feeds JSON documents to the engine through a temporary folder and checks what comes out: live
 * scenes, data assets, templates, and error messages for broken input. Each test writes its files
 * first, then calls Start(), which builds a harness over that folder, and then loads by scene or
 * asset name. The small classes here give the loader fields, enum values and methods to fill and
 * call, and the JSON names them by the strings in their macros. Failures are read from the harness
 * log, where messages carry the file and often the place inside the document.
 */
#include "HookRecorder.h"

#include "engine/core/Assets.h"
#include "engine/core/BoundCallList.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Document.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

enum class Mood { Calm, Happy, Sleepy };
ENGINE_ENUM(Mood, Calm, Happy, Sleepy)

struct Spot {
    ENGINE_RECORD(Spot, "engine::test::Spot")
    Vector2 position;
    int score = 0;
    ENGINE_FIELDS(position, score)
};

// A data asset with one field of each kind.
class Settings : public DataAsset {
    ENGINE_OBJECT(Settings, DataAsset, "engine::test::Settings")
public:
    bool flag = false;
    std::int8_t small = 0;
    float speed = 0;
    std::string title;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    Rect area;
    AnimationCurve curve;
    std::vector<Spot> spots;
    std::shared_ptr<Template> prefab;

private:
    ENGINE_FIELDS(flag, small, speed, title, mood, offset, turn, tint, area, curve, spots, prefab)
};
ENGINE_REGISTER(Settings)

// Calls from data.
class Counter : public Component {
    ENGINE_OBJECT(Counter, Component, "engine::test::Counter")
public:
    int total = 0;
    std::string last;
    BoundCallList onPress;
    void Add(int amount) { total += amount; }
    void Name(std::string text) { last = std::move(text); }
    void Reset() { total = 0; }

private:
    // total and last aren't listed, and the scene test relies on that: a copy made while total is
    // 6 starts again from 0.
    ENGINE_FIELDS(onPress)
    ENGINE_METHODS(Add, Name, Reset)
};
ENGINE_REGISTER(Counter)

class DocumentTest : public ::testing::Test {
protected:
    // Not part of SetUp, so that a test can fill the folder before the harness is made.
    void Start() {
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    // Declared before the harness, so it is destroyed after it and the files outlast the harness.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(DocumentTest, SceneWithReferencesCallsAndRectTransforms) {
    // Panel's "#button" points forward to an object that comes later in the text, and "#rec"
    // points at the very component that holds it, so a reference can't count on its target having
    // been read already. The two calls reach the same Counter by different routes: "#counter"
    // names the component, "#button" the object it sits on.
    folder.Write("scenes/Main.json", R"({ "objects": [
      { "name": "Panel", "id": "panel", "tag": "Menu", "layer": "UI",
        "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [10, 20] },
        "components": [
          { "class": "engine::test::HookRecorder", "id": "rec",
            "fields": { "value": 5, "target": "#button", "peer": "#rec" } } ],
        "children": [
          { "name": "Button", "id": "button", "transform": { "position": [1, 2], "rotation": [0, 0, 90] },
            "components": [ { "class": "engine::test::Counter", "id": "counter",
              "fields": { "onPress": [
                 { "target": "#counter", "method": "Add", "argument": 3 },
                 { "target": "#button", "method": "Name", "argument": "pressed" } ] } } ] } ] } ] })");
    Start();
    ASSERT_TRUE(harness->LoadScene("Main")) << harness->Log().Text(LogLevel::Error);
    GameObject* panel = FindGameObject("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Tag(), "Menu");
    EXPECT_EQ(panel->Layer(), 5);
    // The "rectTransform" key gives the object a RectTransform as its transform, so the cast down
    // from the base must succeed.
    auto* rect = dynamic_cast<RectTransform*>(&panel->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->SizeDelta(), Vector2(10, 20));
    auto* recorder = panel->GetComponent<HookRecorder>();
    GameObject* button = panel->Child(0);
    EXPECT_EQ(recorder->value, 5);
    EXPECT_EQ(recorder->target.Get(), button);
    EXPECT_EQ(recorder->peer.Get(), recorder);
    EXPECT_NEAR(button->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    auto* counter = button->GetComponent<Counter>();
    // One press runs both calls, Add(3) and Name("pressed"). Two presses give 2 * 3 = 6.
    counter->onPress.Invoke();
    counter->onPress.Invoke();
    EXPECT_EQ(counter->total, 6);
    EXPECT_EQ(counter->last, "pressed");

    // Copies remap the call targets to the copy.
    GameObject* copy = Instantiate(*button);
    auto* copyCounter = copy->GetComponent<Counter>();
    // The copy starts with total 0, so one press gives 3. Had its calls kept their old target, the
    // copy would stay at 0 and the original would reach 9.
    copyCounter->onPress.Invoke();
    EXPECT_EQ(copyCounter->total, 3);
    EXPECT_EQ(counter->total, 6);
}

TEST_F(DocumentTest, DataAssetWithEveryFieldKindAndATemplate) {
    folder.Write(
        "templates/card.json",
        R"({ "object": { "name": "Card", "components": [ { "class": "engine::test::HookRecorder", "fields": { "value": 9 } } ] } })");
    // -128 is the lowest value an int8_t holds, so a range check must let it through. The second
    // spot leaves out its position and gives only a score.
    folder.Write("assets/settings.json",
                 R"({ "class": "engine::test::Settings", "name": "GameSettings",
      "fields": { "flag": true, "small": -128, "speed": 2.5, "title": "Zoo", "mood": "Sleepy",
        "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF000080", "area": [0, 0, 4, 2],
        "curve": { "keys": [[0, 0], [1, 10]] },
        "spots": [ { "position": [1, 1], "score": 3 }, { "score": 4 } ],
        "prefab": "templates/card.json" } })");
    Start();
    // The lookup key is the document's "name", not the file name settings.json.
    auto settings = Resources::Load<Settings>("GameSettings");
    ASSERT_NE(settings, nullptr) << harness->Log().Text(LogLevel::Error);
    EXPECT_TRUE(settings->flag);
    EXPECT_EQ(settings->small, -128);
    EXPECT_FLOAT_EQ(settings->speed, 2.5f);
    EXPECT_EQ(settings->title, "Zoo");
    EXPECT_EQ(settings->mood, Mood::Sleepy);
    EXPECT_EQ(settings->offset, Vector3(1, 2, 3));
    EXPECT_NEAR(settings->turn.EulerAngles().y, 90.0f, 1e-3f);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(settings->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(settings->area.width, 4.0f);
    // Halfway between the keys (0, 0) and (1, 10) the curve is expected at 5.
    EXPECT_NEAR(settings->curve.Evaluate(0.5f), 5.0f, 1e-4f);
    ASSERT_EQ(settings->spots.size(), 2u);
    EXPECT_EQ(settings->spots[1].score, 4);
    ASSERT_NE(settings->prefab, nullptr);
    GameObject* card = Instantiate(*settings->prefab->Root());
    EXPECT_EQ(card->GetComponent<HookRecorder>()->value, 9);
    EXPECT_EQ(Resources::LoadAll<Settings>().size(), 1u);
    EXPECT_EQ(Resources::Load<Settings>("Other"), nullptr);
}

// One row of the table: a broken scene and a piece of the error it must cause. The pointers own
// nothing, so the texts must live as long as the tests; literals and the static in DeepDocument()
// do.
struct BadCase {
    const char* name;
    const char* document;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Objects nested 80 deep.
const char* DeepDocument() {
    // The static is built once and keeps the pointer from c_str() valid after the return.
    static const std::string text = [] {
        std::string open;
        std::string close;
        for (int i = 0; i < 80; ++i) {
            // Each round opens one object and adds its closing brackets at the far end. Two rounds
            // would put the leaf at level 3; 80 rounds put it at level 81.
            open += R"({ "name": "n", "children": [ )";
            close += " ] }";
        }
        return R"({ "objects": [ )" + open + R"({ "name": "leaf" })" + close + " ] }";
    }();
    return text.c_str();
}

// WithParamInterface is used because DocumentTest already brings in ::testing::Test. TestWithParam
// would add that base a second time.
class BadDocumentTest : public DocumentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDocumentTest, RefusesWithAClearMessage) {
    const BadCase& c = GetParam();
    folder.Write("scenes/Bad.json", c.document);
    Start();
    EXPECT_FALSE(harness->LoadScene("Bad")) << c.name;
    const std::string errors = harness->Log().Text(LogLevel::Error);
    // The message is matched as a part of the log text, so a row can give just the telling words
    // or a full path such as /objects/0/layer.
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << "\n" << errors;
    EXPECT_NE(errors.find("data:scenes/Bad.json"), std::string::npos) << errors;
    // A refused scene must leave no recorder behind, even when the fault lies in a field of the
    // recorder itself.
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(true).size(), 0u);
}

// Parameter names may hold only letters, digits and underscores, and the row names have spaces, so
// each test is named by its index: "too deep" is case12. A row put in the middle renumbers the
// ones after it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDocumentTest,
    ::testing::Values(
        BadCase{"not json", "{ nope", "not valid JSON"},
        BadCase{"no objects", R"({ "things": [] })", "expected an object with \"objects\""},
        BadCase{
            "unknown class",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "Missing::Thing" } ] } ] })",
            "/objects/0/components/0/class: unknown class 'Missing::Thing'"},
        BadCase{
            "unknown field",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::HookRecorder", "fields": { "speed": 1 } } ] } ] })",
            "/objects/0/components/0/fields/speed: unknown field 'speed'"},
        BadCase{
            "wrong type",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::HookRecorder", "fields": { "value": "five" } } ] } ] })",
            "fields/value: expected integer, got string"},
        BadCase{
            "dangling reference",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::HookRecorder", "fields": { "target": "#ghost" } } ] } ] })",
            "dangling reference '#ghost'"},
        BadCase{
            "missing asset",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::Counter" } ] } ],
                    "extra": 1 })",
            "unknown key 'extra'"},
        BadCase{"layer out of range", R"({ "objects": [ { "name": "X", "layer": 40 } ] })",
                "/objects/0/layer: layer index 40 is out of range"},
        BadCase{
            "integer out of range",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::HookRecorder", "fields": { "value": 99999999999 } } ] } ] })",
            "integer 99999999999 is out of range"},
        BadCase{
            "call to an unregistered method",
            R"({ "objects": [ { "name": "X", "id": "x", "components": [ { "class": "engine::test::Counter", "fields": { "onPress": [ { "target": "#x", "method": "Explode" } ] } } ] } ] })",
            "no method 'Explode'"},
        BadCase{"object without a name", R"({ "objects": [ { "tag": "x" } ] })",
                "an object needs a \"name\" string"},
        BadCase{
            "duplicate id",
            R"({ "objects": [ { "name": "A", "id": "same" }, { "name": "B", "id": "same" } ] })",
            "duplicate id 'same'"},
        BadCase{"too deep", DeepDocument(), "nested too deeply"},
        BadCase{
            "bad asset reference",
            R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::AssetUser", "fields": { "prefab": "templates/none.json" } } ] } ] })",
            "missing asset 'templates/none.json'"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A component with an asset field, for the missing-asset case.
class AssetUser : public Component {
    ENGINE_OBJECT(AssetUser, Component, "engine::test::AssetUser")
public:
    std::shared_ptr<Template> prefab;

private:
    ENGINE_FIELDS(prefab)
};
// The table above names this class only inside JSON text, so it can be declared after the table.
ENGINE_REGISTER(AssetUser)

// A template naming itself as a prefab, directly or behind another asset, would load for ever
// (and overflow the stack); it is refused with the cycle named.
TEST_F(DocumentTest, AssetsReferringBackToThemselvesAreRefused) {
    // Three ways into the loop: the scene uses Self, Self uses itself, and ping.json uses Pong,
    // which uses Self. Neither Ping nor Pong lies on the cycle, yet both depend on it.
    folder.Write(
        "templates/Self.json",
        R"({ "object": { "name": "S", "components": [ { "class": "engine::test::AssetUser", "fields": { "prefab": "templates/Self.json" } } ] } })");
    folder.Write(
        "assets/ping.json",
        R"({ "class": "engine::test::Settings", "name": "Ping", "fields": { "prefab": "templates/Pong.json" } })");
    folder.Write(
        "templates/Pong.json",
        R"({ "object": { "name": "P", "components": [ { "class": "engine::test::AssetUser", "fields": { "prefab": "templates/Self.json" } } ] } })");
    folder.Write(
        "scenes/Loop.json",
        R"({ "objects": [ { "name": "X", "components": [ { "class": "engine::test::AssetUser", "fields": { "prefab": "templates/Self.json" } } ] } ] })");
    Start();
    EXPECT_FALSE(harness->LoadScene("Loop"));
    const std::string errors = harness->Log().Text(LogLevel::Error);
    EXPECT_NE(errors.find("'templates/Self.json' from data refers back to itself (a reference "
                          "cycle)"),
              std::string::npos)
        << errors;
    // Ping is lost with its prefab: a failed reference drops the whole asset rather than leaving
    // prefab null.
    EXPECT_TRUE(Resources::LoadAll<Settings>().empty());
    // The log is read again, because errors was filled before LoadAll ran.
    EXPECT_NE(harness->Log().Text(LogLevel::Error).find("data:assets/ping.json"),
              std::string::npos);
}

TEST_F(DocumentTest, BadDataAssetIsSkippedAndNamed) {
    folder.Write(
        "assets/bad.json",
        R"({ "class": "engine::test::Settings", "name": "Bad", "fields": { "mood": "Grumpy" } })");
    folder.Write("assets/good.json", R"({ "class": "engine::test::Settings", "name": "Good" })");
    Start();
    EXPECT_EQ(Resources::LoadAll<Settings>().size(), 1u);
    EXPECT_TRUE(harness->Log().Contains(
        LogLevel::Error, "data:assets/bad.json: /fields/mood: unknown enum value 'Grumpy'"))
        << harness->Log().Text(LogLevel::Error);
}

// A test binary of a lower layer finds the app's assets in the shared data folder.
TEST_F(DocumentTest, AssetOfAnUnlinkedLayerIsLeftOutQuietly) {
    // Two unknown classes with different outcomes: Elsewhere is a namespace with no class in these
    // tests, so app.json is passed over, while engine::test holds registered classes and Setings
    // in it counts as a mistake.
    folder.Write("assets/app.json", R"({ "class": "Elsewhere::Catalogue", "name": "Catalogue" })");
    folder.Write("assets/typo.json", R"({ "class": "engine::test::Setings", "name": "Typo" })");
    folder.Write("assets/good.json", R"({ "class": "engine::test::Settings", "name": "Good" })");
    Start();
    EXPECT_EQ(Resources::LoadAll<Settings>().size(), 1u);
    EXPECT_FALSE(harness->Log().Contains(LogLevel::Error, "Elsewhere::Catalogue"));
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "unknown class 'engine::test::Setings'"))
        << harness->Log().Text(LogLevel::Error);
}

} // namespace
} // namespace engine::test
