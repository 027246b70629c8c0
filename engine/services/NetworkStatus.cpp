/*
 * Works out how the machine is connected, either from a setting or from the interface folders of
 * sysfs. The setting wins when it parses; otherwise ReadSystem skips loopback and interfaces that
 * are down, and sorts the rest into cellular and local ones by the small text files in each
 * folder. Nothing is kept between calls, and a file that cannot be read counts as an empty word,
 * not as an error.
 */
#include "engine/services/NetworkStatus.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <fstream>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Decimal hardware types as the "type" file of an interface holds them; they are compared as text,
// so no parsing can fail.
constexpr int kArpHardwarePpp = 512;
constexpr int kArpHardwareRawIp = 519;
constexpr int kArpHardwareLoopback = 772;

std::string ReadWord(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

bool IsUp(const std::filesystem::path& folder) {
    const std::string state = ReadWord(folder / "operstate");
    if (state == "up") {
        return true;
    }
    // Tunnels and some drivers never report a state; the carrier flag tells instead.
    return state == "unknown" && ReadWord(folder / "carrier") == "1";
}

bool IsCellular(const std::filesystem::path& folder, const std::string& name) {
    const std::string type = ReadWord(folder / "type");
    if (type == std::to_string(kArpHardwarePpp) || type == std::to_string(kArpHardwareRawIp)) {
        return true;
    }
    // The name decides when the type does not: "wwan0" and "ppp0" both match, because rfind with
    // position 0 only tests the prefix.
    if (name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0) {
        return true;
    }
    std::ifstream uevent(folder / "uevent");
    std::string line;
    while (uevent && std::getline(uevent, line)) {
        if (line == "DEVTYPE=wwan") {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<NetworkReachability> NetworkStatus::Parse(std::string_view text) {
    if (text == "none") {
        return NetworkReachability::NotReachable;
    }
    if (text == "mobile") {
        return NetworkReachability::CarrierData;
    }
    if (text == "wifi") {
        return NetworkReachability::LocalArea;
    }
    return std::nullopt;
}

std::string_view NetworkStatus::Name(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "none";
    case NetworkReachability::CarrierData:
        return "mobile";
    case NetworkReachability::LocalArea:
        return "wifi";
    }
    return "none";
}

NetworkReachability NetworkStatus::Reachability() {
    if (auto setting = Settings::Find("network.reachability"); setting && !setting->empty()) {
        if (auto parsed = Parse(*setting)) {
            return *parsed;
        }
        // A mistyped setting does not count as offline; it falls through to the system.
        Log::WarningF("network.reachability = '{}' is not none, mobile or wifi; reading the system",
                      *setting);
    }
    return ReadSystem("/sys/class/net");
}

NetworkReachability NetworkStatus::ReadSystem(const std::filesystem::path& interfacesFolder) {
    NetworkReachability best = NetworkReachability::NotReachable;
    std::error_code ec;
    // With the error code overload a folder that cannot be opened gives an empty loop, and so
    // NotReachable.
    for (const auto& entry : std::filesystem::directory_iterator(interfacesFolder, ec)) {
        const std::filesystem::path folder = entry.path();
        const std::string name = folder.filename().string();
        if (name == "lo" || ReadWord(folder / "type") == std::to_string(kArpHardwareLoopback) ||
            !IsUp(folder)) {
            continue;
        }
        if (IsCellular(folder, name)) {
            if (best == NetworkReachability::NotReachable) {
                best = NetworkReachability::CarrierData;
            }
            // Keep looking, since directory order is unspecified: with wwan0 listed before eth0
            // and both up, the result must still be LocalArea.
            continue;
        }
        return NetworkReachability::LocalArea;
    }
    return best;
}

} // namespace engine
