/*
 * Checks event recording, start-up of the engine services and the push permission, using settings
 * and a data folder from the shared fixture. Tests steer the services through m_settings, then
 * judge them by return values, by the files left in the data folder and by captured log lines.
 * Calls that take a callback answer only at PlatformServices::Update, so the tests look once
 * before that call and once after it.
 */
#include "engine/services/Analytics.h"
#include "engine/services/EngineServices.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/services/PushNotifications.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/testing/LogCapture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace engine {
namespace {

class AnalyticsTest : public testkit::ServicesTest {
protected:
    // Reads a file of one JSON value per line. A missing file gives an empty list, because the
    // first getline fails; a malformed line makes parse throw, which fails the test.
    std::vector<nlohmann::json> Lines(const std::string& file) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(DataFolder() / file);
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsAreWrittenOnlyWhileCollectionRuns) {
    EXPECT_FALSE(Analytics::RecordEvent("before_consent"));
    Analytics::StartDataCollection();
    // Text, a floating-point number, an integer and a boolean travel in one event, so the checks
    // below cover how each is written.
    EXPECT_TRUE(Analytics::RecordEvent("miniGamePlayed", {{"miniGameName", std::string("PUZZLE")},
                                                          {"durationSpend", 42.0},
                                                          {"count", std::int64_t{3}},
                                                          {"won", true}}));
    Analytics::Flush();
    EXPECT_TRUE(Analytics::StopDataCollection().accepted);
    EXPECT_FALSE(Analytics::RecordEvent("after_opt_out"));

    const auto lines = Lines(Analytics::kEventsFile);
    // One line, not three: events outside the collection period are dropped, not kept for later.
    // The assertion also guards the lines[0] accesses below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "miniGamePlayed");
    EXPECT_EQ(lines[0]["parameters"]["miniGameName"], "PUZZLE");
    EXPECT_EQ(lines[0]["parameters"]["durationSpend"], 42.0);
    EXPECT_EQ(lines[0]["parameters"]["count"], 3);
    EXPECT_EQ(lines[0]["parameters"]["won"], true);
    EXPECT_TRUE(lines[0]["time"].is_string());
}

TEST_F(AnalyticsTest, ARefusedOptOutKeepsCollectingAndSaysWhy) {
    Analytics::StartDataCollection();
    // This setting makes the consent check fail, so the opt-out does not take effect. Callers must
    // look at accepted, as stopping can leave collection running.
    m_settings.Set("analytics.consentCheckFails", "true");
    const ConsentAnswer answer = Analytics::StopDataCollection();
    EXPECT_FALSE(answer.accepted);
    EXPECT_FALSE(answer.reason.empty());
    EXPECT_TRUE(Analytics::IsCollecting());
}

TEST_F(AnalyticsTest, BadEventsAreRefusedAndLogged) {
    // Collection is on, so the refusals below are due to the events themselves.
    Analytics::StartDataCollection();
    testing::LogCapture log;
    EXPECT_FALSE(Analytics::RecordEvent(""));
    EXPECT_FALSE(Analytics::RecordEvent("has space"));
    EXPECT_FALSE(Analytics::RecordEvent(std::string(65, 'a')));
    EXPECT_FALSE(Analytics::RecordEvent("ok", {{"bad-name", true}}));
    // JSON has no way to write a number that is NaN.
    EXPECT_FALSE(Analytics::RecordEvent("ok", {{"value", std::nan("")}}));
    EXPECT_FALSE(Analytics::RecordEvent("ok", {{"value", std::string(2000, 'x')}}));
    // Six refused events, one warning for each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u) << log.Text(LogLevel::Warning);
    EXPECT_TRUE(Lines(Analytics::kEventsFile).empty());
}

TEST_F(AnalyticsTest, ThePrivacyPageIsASetting) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(Analytics::PrivacyPolicyUrl().rfind("https://", 0), 0u);
    m_settings.Set("analytics.privacyUrl", "https://example.org/privacy");
    EXPECT_EQ(Analytics::PrivacyPolicyUrl(), "https://example.org/privacy");
}

TEST_F(AnalyticsTest, ModuleAnalyticsAnswersAvailableAndLogsOneParameterEvents) {
    // Events go out whatever the dependency check said, even before it.
    EXPECT_TRUE(ModuleAnalytics::LogEvent("module_played", "VIDEO", 0.5));
    // The callback writes here by reference, so the variable has to outlive the Update call that
    // runs it.
    std::optional<DependencyStatus> status;
    ModuleAnalytics::CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    // The answer must not arrive inside the call itself, only at the next Update.
    EXPECT_FALSE(status);
    PlatformServices::Update();
    ASSERT_TRUE(status);
    EXPECT_EQ(ModuleAnalytics::StatusName(*status), "available");
    EXPECT_TRUE(ModuleAnalytics::IsAvailable());
    EXPECT_TRUE(ModuleAnalytics::LogEvent("module_played", "PUZZLE", 2.25));
    EXPECT_TRUE(ModuleAnalytics::LogEvent("level", "index", std::int64_t{4}));

    const auto lines = Lines(ModuleAnalytics::kEventsFile);
    // The third line is the event logged before the dependency check; it comes first in the file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "module_played");
    // The parameter's name is itself the key, and the object holds nothing else.
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json({{"PUZZLE", 2.25}}));
    EXPECT_EQ(lines[2]["parameters"]["index"], 4);
    // Module events go to a file of their own, and here they were written without
    // StartDataCollection being called.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / Analytics::kEventsFile));
}

TEST_F(AnalyticsTest, EngineServicesStartAtTheNextUpdateOrFailWhenTold) {
    std::optional<bool> started;
    EngineServices::Initialize([&](bool ok) { started = ok; });
    EXPECT_FALSE(started);
    PlatformServices::Update();
    // An empty optional equals neither true nor false, so this also proves that the callback ran.
    EXPECT_EQ(started, true);
    EXPECT_TRUE(EngineServices::IsInitialized());

    m_settings.Set("services.fail", "true");
    testing::LogCapture log;
    // Clears the earlier true, so that the result below can come only from the second call.
    started.reset();
    EngineServices::Initialize([&](bool ok) { started = ok; });
    PlatformServices::Update();
    EXPECT_EQ(started, false);
    // A failed start also ends the initialised state left by the earlier success.
    EXPECT_FALSE(EngineServices::IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be initialised"));
}

class PushNotificationsTest : public testkit::ServicesTest {};

TEST_F(PushNotificationsTest, ThePermissionIsAskedOnceAndStored) {
    // Capturing starts before Initialize, so a log line with the app id would be seen there too.
    testing::LogCapture log;
    PushNotifications::Initialize("push-app-id");
    EXPECT_TRUE(PushNotifications::IsInitialized());
    EXPECT_EQ(PushNotifications::AppId(), "push-app-id");
    EXPECT_EQ(PushNotifications::Permission(), NotificationPermission::NotDetermined);
    EXPECT_EQ(PushNotifications::RequestPermission(), NotificationPermission::Authorized);
    // The permission must outlast Reset, which shows that the decision is stored.
    PushNotifications::Reset();
    EXPECT_EQ(PushNotifications::Permission(), NotificationPermission::Authorized);
    // A later answer of the system does not change a decided permission.
    m_settings.Set("push.permission", "denied");
    EXPECT_EQ(PushNotifications::RequestPermission(), NotificationPermission::Authorized);
    PushNotifications::OpenSettingsPrompt();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "push-app-id")) << "the app id is a secret";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "settings"));
}

TEST_F(PushNotificationsTest, ADeniedPermissionIsStored) {
    // Nothing has been decided yet, so the setting counts here, unlike after a stored answer.
    m_settings.Set("push.permission", "denied");
    EXPECT_EQ(PushNotifications::RequestPermission(), NotificationPermission::Denied);
    EXPECT_EQ(PushNotifications::Permission(), NotificationPermission::Denied);
}

TEST_F(PushNotificationsTest, ADamagedPermissionFileCountsAsNotDetermined) {
    // Nothing has been stored yet, so the folder is made by hand; opening the file for writing
    // would not create it.
    std::filesystem::create_directories(DataFolder());
    // Three kinds of damage: text that is no JSON, a value of the wrong type and a word that is no
    // known permission.
    for (const std::string text : {"{oops", R"({"permission": 3})", R"({"permission": "maybe"})"}) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before Permission reads it. Opening it again replaces the previous text.
        std::ofstream(DataFolder() / "push_permission.json") << text;
        // A fresh capture for each text means that an earlier warning cannot satisfy a later
        // check.
        testing::LogCapture log;
        EXPECT_EQ(PushNotifications::Permission(), NotificationPermission::NotDetermined) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "permission")) << text;
    }
}

} // namespace
} // namespace engine
