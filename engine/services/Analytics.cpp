/*
 * Switches event recording on and off and passes accepted events to AnalyticsLog. One shared state
 * holds the switch, off at first, and a count of events written since the last flush; both live in
 * memory only.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {
namespace {

constexpr const char* kServiceName = "Analytics";
constexpr const char* kDefaultPrivacyUrl = "https://pemlo.org/privacy";

struct AnalyticsState {
    bool collecting = false;
    int recordedSinceFlush = 0;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

} // namespace

void Analytics::StartDataCollection() {
    State().collecting = true;
    Log::InfoF("{}: data collection started", kServiceName);
}

ConsentAnswer Analytics::StopDataCollection() {
    // Tested before the switch is touched, so a refusal leaves collection as it was.
    if (Settings::GetBool("analytics.consentCheckFails", false)) {
        ConsentAnswer answer{false, "the consent check failed (analytics.consentCheckFails)"};
        Log::WarningF("{}: stopping data collection refused: {}", kServiceName, answer.reason);
        return answer;
    }
    State().collecting = false;
    Log::InfoF("{}: data collection stopped", kServiceName);
    return {};
}

bool Analytics::IsCollecting() {
    return State().collecting;
}

bool Analytics::RecordEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!State().collecting) {
        Log::InfoF("{}: event {} not recorded: data collection is off", kServiceName, name);
        return false;
    }
    if (!AnalyticsLog::Append(kServiceName, kEventsFile, name, parameters)) {
        return false;
    }
    // Counted only after the line was written, so refused events and failed writes do not show in
    // the flush message.
    ++State().recordedSinceFlush;
    return true;
}

void Analytics::Flush() {
    Log::InfoF("{}: flush ({} events since the last flush)", kServiceName,
               State().recordedSinceFlush);
    State().recordedSinceFlush = 0;
}

std::string Analytics::PrivacyPolicyUrl() {
    return Settings::Get("analytics.privacyUrl", kDefaultPrivacyUrl);
}

// Turns collection off without the consent check and zeroes the count; events already in the file
// stay.
void Analytics::Reset() {
    State() = AnalyticsState{};
}

} // namespace engine
