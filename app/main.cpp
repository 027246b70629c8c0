// The app's entry point: a window (or headless with --headless) running the first scene.
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    auto rest = engine::Settings::ParseCommandLine(argc, argv);
    engine::AppOptions options;
    for (const auto& [index, arg] : rest) {
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg.rfind("--frames=", 0) == 0) {
            options.maxFrames = std::strtoull(arg.c_str() + 9, nullptr, 10);
        } else if (arg.rfind("--scene=", 0) == 0) {
            options.firstScene = arg.substr(8);
        } else {
            engine::Log::WarningF("Unknown argument '{}'", arg);
        }
    }
    options.width = engine::Settings::GetInt("window.width", 1280);
    options.height = engine::Settings::GetInt("window.height", 720);
    if (options.firstScene.empty()) {
        // Until the app's own start-up scene exists, the framework demo is what opens.
        options.firstScene = engine::Settings::Get("app.first-scene", "Demo_Framework");
    }
    engine::App app(options);
    engine::Time::SetTargetFrameRate(60);
    return app.Run();
}
