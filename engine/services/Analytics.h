#pragma once

#include "engine/services/AnalyticsLog.h"

#include <string>

namespace engine {

// What the analytics service answers to a change of collection.
struct ConsentAnswer {
    bool accepted = true;
    // Why it was refused.
    std::string reason;
};

// The first analytics service: custom events recorded only while collection runs, which the
// user's consent switches on and off. Events go to analytics_events.jsonl in the data folder.
class Analytics {
public:
    static constexpr const char* kEventsFile = "analytics_events.jsonl";

    // Consent given: events are recorded from now on.
    static void StartDataCollection();
    // Consent withdrawn. Refused (collection goes on) when the setting
    // "analytics.consentCheckFails" is on, so the app's handling of a refusal can be tried.
    static ConsentAnswer StopDataCollection();
    static bool IsCollecting();
    // False when collection is off or the event is refused (logged).
    static bool RecordEvent(std::string_view name, const AnalyticsParameters& parameters = {});
    // Events are written as they come; this marks the point the app asked to send them.
    static void Flush();
    // The setting "analytics.privacyUrl", else the app's default page.
    static std::string PrivacyPolicyUrl();
    static void Reset();
};

} // namespace engine
