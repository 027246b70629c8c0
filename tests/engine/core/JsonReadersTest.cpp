// Every reader of a JSON document, fed what a careless author or an attacker could hand it: each
// answers the document's clear error and never lets an exception of the JSON library out.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/PackManifest.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Document.h"
#include "engine/core/GameObject.h"
#include "engine/services/localization/TermTable.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Target for the scene and template cases: those documents name this class, so their values get
// past the JSON syntax and reach the conversion into typed fields.
class JsonProbe : public Component {
    ENGINE_OBJECT(JsonProbe, Component, "engine::test::JsonProbe")
public:
    float speed = 0;
    double weight = 0;
    int count = 0;
    std::vector<float> steps;
    AnimationCurve curve;

private:
    ENGINE_FIELDS(speed, weight, count, steps, curve)
};
ENGINE_REGISTER(JsonProbe)

class JsonProbeAsset : public DataAsset {
    ENGINE_OBJECT(JsonProbeAsset, DataAsset, "engine::test::JsonProbeAsset")
public:
    float speed = 0;
    double weight = 0;
    std::vector<float> steps;

private:
    ENGINE_FIELDS(speed, weight, steps)
};
ENGINE_REGISTER(JsonProbeAsset)

std::string Joined(const std::vector<std::string>& errors) {
    std::string text;
    // Each error ends in a newline and no errors give an empty text, which the test takes to mean
    // that the document was accepted.
    for (const auto& error : errors) {
        text += error + "\n";
    }
    return text;
}

// Each reader answers its errors in one text; empty when it took the document.
using Reader = std::function<std::string(const std::string& text)>;

// Judges by the error list alone, so a scene refused without an error would count as accepted
// here. The template reader works the same way.
std::string ReadScene(const std::string& text) {
    return Joined(Document::ParseScene(nullptr, "bad.scene.json", text).errors);
}
std::string ReadTemplate(const std::string& text) {
    return Joined(Document::ParseTemplate(nullptr, "bad.template.json", text).errors);
}
std::string ReadDataAsset(const std::string& text) {
    std::vector<std::string> errors;
    auto asset = Document::ParseDataAsset(nullptr, "bad.asset.json", text, errors);
    // The result decides, not the error list: an asset gives an empty text, and no asset gives the
    // errors plus a fixed word. That word keeps the text from being empty when a reader refuses
    // without saying why.
    return asset ? "" : Joined(errors) + "refused";
}
std::string ReadClip(const std::string& text) {
    std::vector<std::string> errors;
    auto clip = AnimationClip::Parse(text, "bad.clip.json", nullptr, errors);
    return clip ? "" : Joined(errors) + "refused";
}
std::string ReadController(const std::string& text) {
    std::vector<std::string> errors;
    auto controller = AnimatorController::Parse(text, "bad.controller.json", nullptr, errors);
    return controller ? "" : Joined(errors) + "refused";
}
std::string ReadManifest(const std::string& text) {
    std::string error;
    return PackManifest::Parse(text, "pack:manifest.json", error) ? "" : error + "\nrefused";
}
std::string ReadCatalogue(const std::string& text) {
    std::string error;
    return ContentCatalog::Parse(text, "catalog.json", error) ? "" : error + "\nrefused";
}
std::string ReadTerms(const std::string& text) {
    // The term table returns only a bool and reports its errors to the log, so the capture has to
    // exist before AddJson runs.
    testing::LogCapture log;
    TermTable table;
    return table.AddJson(text, "terms.json", {"English"}) ? ""
                                                          : log.Text(LogLevel::Error) + "refused";
}

// One document for one reader. The reader-specific cases leave the first two members null, and
// AllCases fills them in before the test can call them.
struct ReaderCase {
    const char* reader;
    Reader read;
    const char* name;
    std::string text;
    // An empty string is found in every text, so a case with an empty message asks only for a
    // refusal, whatever its wording.
    const char* message; // part of the error
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.reader << ": " << c.name;
}

// Writes all openings and then all closings: "[" and "]" at depth 3 give [[[]]]. With {"a": as the
// opening, the innermost key has no value, so that text is malformed as well as deep.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// What every reader must refuse, whatever shape it expects.
std::vector<ReaderCase> CommonCases(const char* reader, Reader read) {
    // 1e400 lies past the largest double, about 1.8e308. The NUL case passes its length of 9
    // bytes, because a string built from the bare literal would end at the NUL. The list and the
    // deep nestings name no message, since readers may refuse them for different reasons, such as
    // shape or depth.
    return {
        {reader, read, "number too large for a double", R"({"a":1e400})", "not valid JSON"},
        {reader, read, "negative number too large", R"({"a":-1e400})", "not valid JSON"},
        {reader, read, "empty", "", "not valid JSON"},
        {reader, read, "cut short", R"({"a": [1, 2)", "not valid JSON"},
        {reader, read, "bytes that are not UTF-8", "{\"a\": \"\xff\xfe\"}", "not valid JSON"},
        {reader, read, "a NUL inside", std::string("{\"a\": 1\0}", 9), "not valid JSON"},
        {reader, read, "a list", "[1, 2]", ""},
        {reader, read, "deep lists", Nested("[", "]", 100000), ""},
        {reader, read, "deep objects", Nested("{\"a\":", "}", 20000), ""},
    };
}

std::vector<ReaderCase> AllCases() {
    std::vector<ReaderCase> cases;
    // Adds the common cases and then the reader's own, stamping the reader and its name on the
    // latter so that the tables below need not repeat them.
    auto add = [&](const char* reader, Reader read, std::vector<ReaderCase> own) {
        for (auto& c : CommonCases(reader, read)) {
            cases.push_back(std::move(c));
        }
        for (auto& c : own) {
            c.reader = reader;
            c.read = read;
            cases.push_back(std::move(c));
        }
    };
    // Opens an object, its component list and one component, and stops right after the "fields"
    // key. Each case appends the fields value and must then close the component, the list and the
    // object before its own outer brackets.
    const std::string probe =
        R"({ "name": "X", "components": [ { "class": "engine::test::JsonProbe", "fields": )";
    // 1e300 fits a double but not a float, whose limit is about 3.4e38, so the syntax is valid and
    // the error must name the path of the field. 18446744073709551615 is 2^64 - 1: it fits an
    // unsigned 64-bit integer but not the int field.
    add("scene", ReadScene,
        {{nullptr, nullptr, "overflow in a field",
          R"({ "objects": [ )" + probe + R"({ "speed": 1e400 } } ] } ] })", "not valid JSON"},
         {nullptr, nullptr, "float field past a float",
          R"({ "objects": [ )" + probe + R"({ "speed": 1e300 } } ] } ] })",
          "/objects/0/components/0/fields/speed"},
         {nullptr, nullptr, "huge unsigned integer",
          R"({ "objects": [ )" + probe + R"({ "count": 18446744073709551615 } } ] } ] })",
          "out of range"}});
    // A number inside a list and one inside a curve key show that nested values are checked too,
    // not just plain fields.
    add("template", ReadTemplate,
        {{nullptr, nullptr, "overflow in a field",
          R"({ "object": )" + probe + R"({ "steps": [1, 1e999] } } ] } })", "not valid JSON"},
         {nullptr, nullptr, "curve with a huge key",
          R"({ "object": )" + probe + R"({ "curve": { "keys": [ [0, 0], [1e300, 0] ] } } } ] } })",
          "curve"}});
    // The two steps lie on either side of the float limit: 3e38 fits and 4e38 does not, so the
    // path must end in index 1.
    add("data asset", ReadDataAsset,
        {{nullptr, nullptr, "overflow in a field",
          R"({ "class": "engine::test::JsonProbeAsset", "name": "A", "fields": { "weight": 1e400 } })",
          "not valid JSON"},
         {nullptr, nullptr, "float field past a float",
          R"({ "class": "engine::test::JsonProbeAsset", "name": "A", "fields": { "steps": [3e38, 4e38] } })",
          "/fields/steps/1"}});
    add("clip", ReadClip,
        {{nullptr, nullptr, "overflow in a key",
          R"({ "curves": [ { "property": "localPosition.x", "keys": [[0, 1e400]] } ] })",
          "not valid JSON"},
         {nullptr, nullptr, "length past a float", R"({ "length": 1e300 })", "length"},
         {nullptr, nullptr, "tangent past a float",
          R"({ "curves": [ { "property": "localPosition.x", "keys": [ [0, 0, 1e300, 0], [1, 1] ] } ] })",
          "tangents"}});
    // The negative default checks the lower end of the float range; a test against the upper limit
    // alone would let it through.
    add("controller", ReadController,
        {{nullptr, nullptr, "overflow in a default",
          R"({ "parameters": [ { "name": "S", "type": "float", "default": 1e400 } ] })",
          "not valid JSON"},
         {nullptr, nullptr, "default past a float",
          R"({ "parameters": [ { "name": "S", "type": "float", "default": -1e300 } ] })",
          "default"}});
    // 1.0 equals 1 in value but is written as a floating-point number, and the manifest must
    // refuse it all the same.
    add("manifest", ReadManifest,
        {{nullptr, nullptr, "overflow in the format",
          R"({ "format": 1e400, "label": "a", "entries": [] })", "not valid JSON"},
         {nullptr, nullptr, "format as a float",
          R"({ "format": 1.0, "label": "a", "entries": [] })", "/format: expected 1"}});
    // The second size has 23 digits, while 2^64 is about 1.8e19, so no 64-bit integer can hold it.
    add("catalogue", ReadCatalogue,
        {{nullptr, nullptr, "overflow in a size",
          R"({ "format": 1, "packs": [ { "label": "a", "file": "a.zip", "size": 1e400, "sha256": "00" } ] })",
          "not valid JSON"},
         {nullptr, nullptr, "size past 64 bits",
          R"({ "format": 1, "packs": [ { "label": "a", "file": "a.zip", "size": 99999999999999999999999, "sha256": "00" } ] })",
          "/size must be a whole number"}});
    // The overflow sits in a key next to the terms, so the document must be refused even though
    // the terms themselves are well formed.
    add("localisation terms", ReadTerms,
        {{nullptr, nullptr, "overflow beside the terms",
          R"({ "terms": { "A": { "English": "a" } }, "n": 1e400 })", "not valid JSON"},
         {nullptr, nullptr, "a number for a text", R"({ "terms": { "A": { "English": 1e300 } } })",
          "expected a text"}});
    return cases;
}

class JsonReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(JsonReaderTest, RefusesWithTheDocumentsError) {
    const ReaderCase& c = GetParam();
    std::string errors;
    // An exception that got out of a reader would fail the test here, before the text is looked
    // at.
    ASSERT_NO_THROW(errors = c.read(c.text));
    // For cases with an empty message this is the check that counts, because the search below then
    // succeeds on any text.
    EXPECT_NE(errors, "") << "the document was taken";
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
}

// GoogleTest allows only letters, digits and underscores in these names, and the case names
// contain spaces. The index is used instead, and PrintTo shows the readable name.
INSTANTIATE_TEST_SUITE_P(Table, JsonReaderTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace engine::test
