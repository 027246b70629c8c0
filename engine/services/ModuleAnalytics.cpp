/*
 * Appends events with one parameter each to a local file through AnalyticsLog, and plays out a
 * dependency check that reports Available. The check answers from a posted task, and IsAvailable
 * turns true only when that task runs. LogEvent does not consult this flag, so events are written
 * before the check as well.
 */
#include "engine/services/ModuleAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"

#include <memory>

namespace engine {
namespace {

constexpr const char* kServiceName = "ModuleAnalytics";

struct ModuleAnalyticsState {
    bool available = false;
    // Answers posted before a Reset must not touch the state after it.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

ModuleAnalyticsState& State() {
    static ModuleAnalyticsState state;
    return state;
}

// The LogEvent overloads meet here. The variant keeps the type each of them was given, so an
// integer 2 and a double 2.0 stay different kinds of value. The answer is that of Append, false
// for a refused or unwritten event.
bool LogOne(std::string_view name, std::string_view parameter, AnalyticsValue value) {
    AnalyticsParameters parameters;
    parameters.emplace(std::string(parameter), std::move(value));
    return AnalyticsLog::Append(kServiceName, ModuleAnalytics::kEventsFile, name, parameters);
}

} // namespace

void ModuleAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The task holds the token weakly; a shared copy would keep it alive across a Reset.
    std::weak_ptr<int> generation = State().generation;
    PlatformServices::Post([generation, done = std::move(done)] {
        if (generation.expired()) {
            return;
        }
        State().available = true;
        Log::InfoF("{}: dependencies {}", kServiceName, StatusName(DependencyStatus::Available));
        if (done) {
            done(DependencyStatus::Available);
        }
    });
}

bool ModuleAnalytics::IsAvailable() {
    return State().available;
}

std::string_view ModuleAnalytics::StatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "available";
    case DependencyStatus::UnavailableDisabled:
        return "unavailable (disabled)";
    case DependencyStatus::UnavailableMissing:
        return "unavailable (missing)";
    case DependencyStatus::UnavailableOther:
        return "unavailable";
    }
    // Reached by a value that has no case above, such as one cast from an integer.
    return "unavailable";
}

bool ModuleAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
    return LogOne(name, parameter, value);
}

bool ModuleAnalytics::LogEvent(std::string_view name, std::string_view parameter,
                               std::int64_t value) {
    return LogOne(name, parameter, value);
}

bool ModuleAnalytics::LogEvent(std::string_view name, std::string_view parameter,
                               std::string value) {
    return LogOne(name, parameter, std::move(value));
}

void ModuleAnalytics::Reset() {
    // Availability and token are replaced together, so a check still waiting is dropped without
    // its callback. Events already written stay in the file.
    State() = ModuleAnalyticsState{};
}

} // namespace engine
