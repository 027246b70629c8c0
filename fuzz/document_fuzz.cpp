// Feeds bytes to the scene, template and data asset readers. The document is also in the asset
// source as "fuzz.json", beside a few good assets, so references to it and to them are followed.
#include "FuzzKit.h"

#include "engine/core/Assets.h"
#include "engine/core/BoundCallList.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Document.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzz {

enum class Kind { Small, Large };
ENGINE_ENUM(Kind, Small, Large)

struct Spot {
    ENGINE_RECORD(Spot, "fuzz::Spot")
    engine::Vector2 position;
    int score = 0;
    ENGINE_FIELDS(position, score)
};

class Tuning : public engine::DataAsset {
    ENGINE_OBJECT(Tuning, engine::DataAsset, "fuzz::Tuning")
public:
    float speed = 0;
    std::string title;
    std::vector<Spot> spots;
    // Together with Everything::tuning this lets a template lead to an asset and an asset to a
    // template, so one input can make the readers follow references both ways.
    std::shared_ptr<engine::Template> prefab;
    // An asset can name another of its own class here, and a document that names "fuzz.json"
    // points back at the very text being read.
    std::shared_ptr<Tuning> next;

private:
    ENGINE_FIELDS(speed, title, spots, prefab, next)
};
ENGINE_REGISTER(Tuning)

// One field of each kind a document can hold.
class Everything : public engine::Component {
    ENGINE_OBJECT(Everything, engine::Component, "fuzz::Everything")
public:
    // One method for each argument shape (int, float, string and none), all listed in
    // ENGINE_METHODS below next to the onPress field.
    void Add(int amount) { total += amount; }
    void Scale(float) {}
    void Name(std::string) {}
    void Reset() {}

    bool flag = false;
    std::int8_t small = 0;
    std::uint16_t unsignedShort = 0;
    std::int64_t big = 0;
    double weight = 0;
    float speed = 0;
    std::string title;
    Kind kind = Kind::Small;
    engine::Vector3 offset;
    engine::Quaternion turn;
    engine::Color tint;
    engine::Rect area;
    engine::AnimationCurve curve;
    std::vector<Spot> spots;
    std::vector<std::string> words;
    engine::BoundCallList onPress;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Everything> peer;
    std::shared_ptr<engine::Template> prefab;
    std::shared_ptr<Tuning> tuning;
    int total = 0;

private:
    ENGINE_FIELDS(flag, small, unsignedShort, big, weight, speed, title, kind, offset, turn, tint,
                  area, curve, spots, words, onPress, other, peer, prefab, tuning)
    ENGINE_METHODS(Add, Scale, Name, Reset)
};
ENGINE_REGISTER(Everything)

} // namespace fuzz

namespace {

// The path given for "tuning" has to match the name kTuning is added under in the memory source,
// or the reference leads nowhere.
constexpr const char* kTemplate = R"({ "object": { "name": "Box", "components": [
    { "class": "fuzz::Everything", "fields": { "speed": 2, "tuning": "assets/tuning.json" } } ] } })";
constexpr const char* kTuning =
    R"({ "class": "fuzz::Tuning", "name": "Tuning", "fields": { "speed": 1, "spots": [ { "score": 3 } ] } })";

} // namespace

// The input carries no mark of its kind, so the same text goes through all three readers in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzkit::Text(data, size);
    fuzzkit::MemorySource source("fuzz");
    source.Add("templates/box.json", kTemplate);
    source.Add("assets/tuning.json", kTuning);
    source.Add("fuzz.json", text);
    {
        // The trees and the asset live only in this inner scope, so they are gone before the cache
        // is cleared.
        engine::DocumentTree scene = engine::Document::ParseScene(&source, "scene.json", text);
        engine::DocumentTree made = engine::Document::ParseTemplate(&source, "template.json", text);
        std::vector<std::string> errors;
        // Problems are collected in errors, which is not inspected: a refused document is an
        // ordinary outcome here.
        auto asset = engine::Document::ParseDataAsset(&source, "asset.json", text, errors);
        // What was read can be written out again.
        for (const auto& root : scene.roots) {
            (void)engine::Document::Dump(*root);
        }
    }
    // The next input brings another "fuzz.json".
    engine::Assets::ClearCache();
    // libFuzzer takes 0 as a normal run, so refused documents count like accepted ones.
    return 0;
}
