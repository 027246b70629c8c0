#pragma once

#include "engine/services/AnalyticsLog.h"

#include <functional>
#include <string>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};

// The second analytics service: a dependency check and events with one parameter, written to
// module_analytics_events.jsonl in the data folder. Events are written whatever the check said.
class ModuleAnalytics {
public:
    static constexpr const char* kEventsFile = "module_analytics_events.jsonl";

    // `done` runs at the next PlatformServices::Update with Available.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    static bool IsAvailable();
    static std::string_view StatusName(DependencyStatus status);
    static bool LogEvent(std::string_view name, std::string_view parameter, double value);
    static bool LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    static bool LogEvent(std::string_view name, std::string_view parameter, std::string value);
    static void Reset();
};

} // namespace engine
