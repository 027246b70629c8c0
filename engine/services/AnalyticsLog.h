#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// The file both analytics stand-ins write: one JSON object per line,
// {"time": "2024-05-01T10:00:00Z", "event": "module_played", "parameters": {"PUZZLE": 2.5}}.
// Nothing leaves the machine.
class AnalyticsLog {
public:
    // Event and parameter names: 1 to 64 of A-Z, a-z, 0-9 and '_'.
    static bool IsValidName(std::string_view name);
    // Checks the event (names, finite numbers, strings up to 1024 bytes), then appends it to
    // `fileName` in the data folder. Answers false, with a log line, when it is refused or cannot
    // be written.
    static bool Append(std::string_view service, const std::string& fileName,
                       std::string_view event, const AnalyticsParameters& parameters);
    static std::filesystem::path PathOf(const std::string& fileName);
};

} // namespace engine
