#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the app tells about itself and the machine it runs on.
class DeviceInfo {
public:
    static std::string AppVersion();
    static std::string AppIdentifier();
    // "<vendor> <product>" from the firmware tables, or "Desktop" when they are not readable.
    static std::string DeviceModel();
    // The distribution's name and the kernel release, e.g. "Debian GNU/Linux 12 (bookworm),
    // Linux 6.1.0".
    static std::string OperatingSystem();
    // Keeps the display from blanking (video playback). Applied through SDL when its video
    // subsystem runs; remembered either way.
    static void SetKeepScreenAwake(bool awake);
    static bool KeepScreenAwake();

    // The readers behind DeviceModel and OperatingSystem, over a root folder (tests).
    static std::string ReadDeviceModel(const std::filesystem::path& dmiFolder);
    static std::string ReadDistributionName(const std::filesystem::path& osReleaseFile);
};

} // namespace engine
