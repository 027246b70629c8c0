#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>

namespace Pemlo {

// Start-up figures for the start-up benchmark (bench/startup.sh), written only when the setting
// "startup.report" names a file: the monotonic clock (ns) at the first presented frame and when
// the scene named by "startup.until_scene" (default "Scene_StartPage") has shown its first
// frame, with the peak resident memory then. With "startup.quit" set the app ends there.
class StartupReport : public engine::Component {
    ENGINE_OBJECT(StartupReport, engine::Component, "Pemlo::StartupReport")
public:
    static constexpr const char* kReportSetting = "startup.report";
    static constexpr const char* kUntilSceneSetting = "startup.until_scene";
    static constexpr const char* kQuitSetting = "startup.quit";

    // Puts the reporter in the persistent set when the report setting is there.
    static void Install();

    void OnFrame() override;

private:
    void Write(const std::string& line) const;

    std::string m_path;
    std::string m_untilScene;
    bool m_firstFrameWritten = false;
    bool m_sceneWritten = false;
    std::uint64_t m_sceneFrame = 0;
};

} // namespace Pemlo
