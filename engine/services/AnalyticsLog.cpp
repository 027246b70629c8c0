/*
 * Checks an event and appends it to a file in the data folder as one line of JSON. Names and
 * values are tested before the file is opened, so a refused event leaves no partial line behind.
 */
#include "engine/services/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>
#include <fstream>

namespace engine {
namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxStringLength = 1024;

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The format gives 20 characters for a four-digit year, so 32 bytes leave room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Why a value cannot be stored, or empty.
std::string CheckValue(const AnalyticsValue& value) {
    // JSON has no form for infinity or NaN, so they are refused here.
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number)) {
        return "a number that is not finite";
    }
    if (const std::string* text = std::get_if<std::string>(&value);
        text && text->size() > kMaxStringLength) {
        // The limit is spelled out in this text, so it must change together with kMaxStringLength.
        return "a text longer than 1024 bytes";
    }
    return {};
}

nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

} // namespace

bool AnalyticsLog::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) {
        return false;
    }
    for (char c : name) {
        // Plain ASCII ranges keep the answer independent of the locale, and a letter such as é is
        // refused.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::filesystem::path AnalyticsLog::PathOf(const std::string& fileName) {
    return PersistentDataPath() / fileName;
}

bool AnalyticsLog::Append(std::string_view service, const std::string& fileName,
                          std::string_view event, const AnalyticsParameters& parameters) {
    if (!IsValidName(event)) {
        Log::WarningF("{}: refused the event '{}': names are 1 to 64 letters, digits or '_'",
                      service, event);
        return false;
    }
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [name, value] : parameters) {
        if (!IsValidName(name)) {
            Log::WarningF("{}: refused the event '{}': bad parameter name '{}'", service, event,
                          name);
            return false;
        }
        if (std::string problem = CheckValue(value); !problem.empty()) {
            Log::WarningF("{}: refused the event '{}': parameter '{}' is {}", service, event, name,
                          problem);
            return false;
        }
        params[name] = ToJson(value);
    }
    nlohmann::json line = {{"time", UtcTimestamp()}, {"event", event}, {"parameters", params}};
    const std::filesystem::path path = PathOf(fileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a text value would make dump throw; `replace` substitutes it. Line breaks
    // inside texts are escaped, so one event stays on one line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing before the test brings out errors the buffer would hide. A failed open also ends up
    // here, since writes to a failed stream do nothing.
    out.flush();
    if (!out) {
        Log::ErrorF("{}: cannot write {}", service, path.string());
        return false;
    }
    Log::InfoF("{}: event {} {}", service, event,
               params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return true;
}

} // namespace engine
