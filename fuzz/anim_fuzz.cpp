// Feeds bytes to the animation clip and animator controller readers. The input is also the
// clip "fuzz.clip.json" in the source, so a controller naming it reads it as a clip.
#include "FuzzKit.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kClip = R"({ "loop": true, "length": 1,
  "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [1, 8]] } ],
  "events": [ { "time": 0.5, "method": "Label", "argument": "half" } ] })";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzkit::Text(data, size);
    fuzzkit::MemorySource source("fuzz");
    source.Add("anims/idle.clip.json", kClip);
    source.Add("fuzz.clip.json", text);
    {
        std::vector<std::string> errors;
        auto clip = engine::AnimationClip::Parse(text, "fuzz.clip.json", &source, errors);
        auto controller =
            engine::AnimatorController::Parse(text, "fuzz.controller.json", &source, errors);
    }
    engine::Assets::ClearCache();
    return 0;
}
