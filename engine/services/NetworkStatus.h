#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The values match what the app stores and compares: 0 none, 1 carrier data, 2 Wi-Fi / LAN.
enum class NetworkReachability { NotReachable = 0, CarrierData = 1, LocalArea = 2 };

class NetworkStatus {
public:
    // The setting "network.reachability" ("none", "mobile", "wifi"; also from the environment
    // as PEMLO_NETWORK_REACHABILITY) when set, else the system's interfaces. Read anew on every
    // call so a change of either shows at once.
    static NetworkReachability Reachability();
    static std::optional<NetworkReachability> Parse(std::string_view text);
    static std::string_view Name(NetworkReachability reachability);
    // Looks at the interfaces below a /sys/class/net-like folder: any wireless or wired
    // interface that is up gives LocalArea, else a cellular or point-to-point one CarrierData.
    static NetworkReachability ReadSystem(const std::filesystem::path& interfacesFolder);
};

} // namespace engine
