// The app's entry point: a window (or headless with --headless) running the first scene.
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Digits only: no sign, no spaces, nothing a 64-bit count cannot hold.
std::optional<std::uint64_t> ParseFrameCount(std::string_view text) {
    std::uint64_t frames = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, frames);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return frames;
}

bool IsBuiltinScene(const std::string& name) {
    std::error_code error;
    return name.find('/') == std::string::npos &&
           std::filesystem::is_regular_file(
               engine::App::BuiltinResourceFolder() / "scenes" / (name + ".json"), error);
}

} // namespace

int main(int argc, char** argv) {
    auto rest = engine::Settings::ParseCommandLine(argc, argv);
    engine::AppOptions options;
    for (const auto& [index, arg] : rest) {
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg.rfind("--frames=", 0) == 0) {
            auto frames = ParseFrameCount(std::string_view(arg).substr(9));
            if (!frames) {
                engine::Log::ErrorF("--frames= needs a whole number of frames from 0 (no limit) "
                                    "to {}; got '{}'",
                                    std::numeric_limits<std::uint64_t>::max(), arg.substr(9));
                return 2;
            }
            options.maxFrames = *frames;
        } else if (arg.rfind("--scene=", 0) == 0) {
            options.firstScene = arg.substr(8);
            // A scene that is not built in is a pack's (a game's, or a content address such as
            // "cleanup/scenes/Scene_TubePrototype.json"): a small built-in scene downloads the
            // pack and opens it (app/core/startup/PackSceneOpener.h).
            if (!IsBuiltinScene(options.firstScene)) {
                engine::Settings::Set("app.pack-scene", options.firstScene);
                options.firstScene = "Scene_PackScene";
            }
        } else {
            engine::Log::WarningF("Unknown argument '{}'", arg);
        }
    }
    options.width = engine::Settings::GetInt("window.width", 1280);
    options.height = engine::Settings::GetInt("window.height", 720);
    if (options.firstScene.empty()) {
        // The base scene runs the start-up chain; the demo scenes stay reachable with --scene=.
        options.firstScene = engine::Settings::Get("app.first-scene", "Scene_Base");
    }
    engine::App app(options);
    engine::Time::SetTargetFrameRate(60);
    return app.Run();
}
